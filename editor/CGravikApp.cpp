#include "CGravikApp.h"

#include <QFileInfo>
#include <clocale>
#include <string>

#include "CAboutDlg.h"
#include "CGravikDoc.h"
#include "CGravikView.h"
#include "CMainFrame.h"
#include "framework/DocTemplate.h"
#include "framework/FileAssociation.h"
#include "framework/FrameWnd.h"
#include "framework/MessageBox.h"
#include "framework/Registry.h"
#include "res/GravikResources.h"
#include "res/ProgramIcon.h"
#include "res/Prompts.h"
#include "resource.h"

namespace {

// The tables live as long as the process, so every application object can refer to them.
const platform::Resources& TheResources() {
  static const platform::Resources resources = GravikResources();
  return resources;
}

// Setting up the component services has no counterpart on Linux; the step stays so the
// start-up keeps its order and its message for the case that it fails.
bool InitComponentServices() { return true; }

// Creates (or opens) the key below the classes root and sets its default value; a key that
// cannot be created is skipped, and the value's result is not looked at.
void WriteDefaultValue(const std::string& keyName, const std::string& value) {
  platform::HKEY key = nullptr;
  platform::DWORD disposition = 0;
  if (platform::RegCreateKeyExA(platform::HKEY_CLASSES_ROOT, keyName.c_str(), 0, nullptr,
                                platform::REG_OPTION_NON_VOLATILE, platform::KEY_ALL_ACCESS,
                                nullptr, &key, &disposition) != platform::ERROR_SUCCESS)
    return;
  platform::RegSetValueExA(key, nullptr, 0, platform::REG_SZ,
                           reinterpret_cast<const platform::BYTE*>(value.c_str()),
                           static_cast<platform::DWORD>(value.size() + 1));
  platform::RegCloseKey(key);
}

}  // namespace

const platform::MessageMap<CGravikApp> CGravikApp::messageMap_ = {
    .commands =
        {
            {ID_APP_ABOUT, &CGravikApp::OnHelpAbout},
            {ID_FILE_NEW, &CGravikApp::OnFileNew},
            {ID_FILE_OPEN, &CGravikApp::OnFileOpen},
            {ID_FILE_PRINT_SETUP, &CGravikApp::OnFilePrintSetup},
        },
    .updates = {},
};

CGravikApp::CGravikApp() : platform::App(TheResources()) {
  // The program's text is 8-bit text of the Russian code page; where the C library knows no
  // locale of that name, it stays as it was.
  std::setlocale(LC_ALL, "Russian");
}

CGravikApp::~CGravikApp() = default;

bool CGravikApp::DispatchToMap(platform::CommandId id, platform::CmdCode code,
                               platform::CmdUI* ui) {
  return messageMap_.Dispatch(this, id, code, ui) || platform::App::DispatchToMap(id, code, ui);
}

bool CGravikApp::InitInstance() {
  if (!InitComponentServices()) {
    platform::MessageBox(QString::fromLatin1(kOleInitFailedPrompt));
    return false;
  }
  SetRegistryKey(QStringLiteral("Gravik Application"));
  LoadStdProfileSettings(4);
  AddDocTemplate(std::make_unique<platform::SingleDocTemplate>(
      IDR_MAINFRAME, [] { return std::make_unique<CGravikDoc>(); },
      [] { return std::make_unique<CMainFrame>(); }, [] { return new CGravikView; }));

  const platform::CommandLineInfo commandLine = ParseCommandLine();
  if (!ProcessShellCommand(commandLine)) return false;

  MainWnd()->show();
  MainWnd()->raise();
  RegisterFileAssociation(".atg");
  return true;
}

void CGravikApp::OnHelpAbout() {
  CAboutDlg about;
  about.DoModal();
}

void CGravikApp::Register() { RegisterFileAssociation(".atg"); }

void CGravikApp::Unregister() { UnregisterFileAssociation(".atg"); }

void CGravikApp::RegisterFileAssociation(const char* extension) {
  const std::string programPath = platform::ProgramPath();
  const std::string programFolder = platform::ProgramFolder(programPath);
  const std::string typeName = platform::FileTypeName(extension);

  WriteDefaultValue(extension, typeName);
  WriteDefaultValue(typeName + "\\DefaultIcon",
                    platform::DefaultIconValue(programPath, IDR_MAINFRAME));
  WriteDefaultValue(typeName + "\\shell\\open\\command",
                    platform::OpenCommandValue(programPath, programFolder));

  platform::ApplyClassesRootToDesktop(extension, AppName(), QStringLiteral("ATG grammar"),
                                      {kProgramIconSizes.begin(), kProgramIconSizes.end()},
                                      ProgramIconPng);
}

void CGravikApp::UnregisterFileAssociation(const char* extension) {
  const std::string typeName = platform::FileTypeName(extension);
  // A key goes only once nothing is below it, so the deepest keys go first.
  for (const std::string& key :
       {typeName + "\\shell\\open\\command", typeName + "\\shell\\open", typeName + "\\shell",
        typeName + "\\DefaultIcon", typeName, std::string(extension)})
    platform::RegDeleteKeyA(platform::HKEY_CLASSES_ROOT, key.c_str());
  platform::RemoveAssociationFromDesktop(extension, AppName(),
                                         {kProgramIconSizes.begin(), kProgramIconSizes.end()});
}
