#pragma once
// The editor's application object: start-up (profile, recent files, the document template,
// the command line, the main window, the .atg file association) and the About command. The
// command line's registration switches write or remove the association and end the program.

#include "framework/App.h"

class CGravikApp : public platform::App {
 public:
  CGravikApp();
  ~CGravikApp() override;

  void OnHelpAbout();
  // Writes the association of the extension (".atg") with this program under the classes
  // root and hands it to the desktop; a key that cannot be written is skipped silently.
  void RegisterFileAssociation(const char* extension);
  // Removes what RegisterFileAssociation writes: the keys and the desktop's files.
  void UnregisterFileAssociation(const char* extension);

 protected:
  bool InitInstance() override;
  // The command line's "/Register" and "/Unregister": the .atg association.
  void Register() override;
  void Unregister() override;
  bool DispatchToMap(platform::CommandId id, platform::CmdCode code, platform::CmdUI* ui) override;

 private:
  static const platform::MessageMap<CGravikApp> messageMap_;
};
