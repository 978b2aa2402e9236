#pragma once
// The editor's application object: start-up (profile, recent files, the document template,
// the command line, the main window, the .atg file association) and the About command.

#include "framework/App.h"

class CGravikApp : public platform::App {
 public:
  CGravikApp();
  ~CGravikApp() override;

  void OnHelpAbout();
  // Writes the association of the extension (".atg") with this program under the classes
  // root and hands it to the desktop; a key that cannot be written is skipped silently.
  void RegisterFileAssociation(const char* extension);

 protected:
  bool InitInstance() override;
  bool DispatchToMap(platform::CommandId id, platform::CmdCode code,
                     platform::CmdUI* ui) override;

 private:
  static const platform::MessageMap<CGravikApp> messageMap_;
};
