// The dialog templates. Positions and sizes are in dialog units; the control order is the
// order of tabbing and of drawing.

#include "res/ResourceTables.h"
#include "res/Version.h"
#include "resource.h"

namespace {
using Kind = platform::DialogControlKind;
using platform::DialogTemplate;

DialogTemplate AboutBox() {
  return DialogTemplate{
      .caption = "About Gravik",
      .rect = QRect(0, 0, 235, 55),
      .fontName = "MS Sans Serif",
      .pointSize = 8,
      .icon = IDR_MAINFRAME,
      .controls = {
          {.kind = Kind::StaticIcon, .id = IDC_STATIC, .text = "", .rect = QRect(11, 17, 20, 20)},
          {.kind = Kind::StaticText,
           .id = IDC_STATIC,
           .text = "Gravik Version 1.0",
           .rect = QRect(40, 10, 119, 8),
           .group = true,
           .noPrefix = true},
          {.kind = Kind::StaticText,
           .id = IDC_STATIC,
           .text = GravikVersion().legalCopyright,
           .rect = QRect(40, 25, 119, 8),
           .group = true},
          {.kind = Kind::DefPushButton,
           .id = IDOK,
           .text = "OK",
           .rect = QRect(178, 7, 50, 14),
           .tabStop = true,
           .group = true},
      }};
}

// The label's text is replaced with the valid range when the dialog opens. The edit box is
// the first control with a tab stop, so it has the focus at the start.
DialogTemplate GoToLine() {
  return DialogTemplate{.caption = "Go to line",
                        .rect = QRect(0, 0, 180, 58),
                        .fontName = "MS Shell Dlg",
                        .pointSize = 8,
                        .controls = {
                            {.kind = Kind::Edit,
                             .id = IDC_LINE_NUMBER,
                             .text = "",
                             .rect = QRect(7, 16, 166, 14),
                             .tabStop = true,
                             .autoHScroll = true,
                             .border = true},
                            {.kind = Kind::DefPushButton,
                             .id = IDOK,
                             .text = "OK",
                             .rect = QRect(69, 37, 50, 14),
                             .tabStop = true},
                            {.kind = Kind::PushButton,
                             .id = IDCANCEL,
                             .text = "Cancel",
                             .rect = QRect(123, 37, 50, 14),
                             .tabStop = true},
                            {.kind = Kind::StaticText,
                             .id = IDC_LINE_LABEL,
                             .text = "Line number",
                             .rect = QRect(7, 4, 166, 8),
                             .group = true},
                        }};
}
}  // namespace

std::map<platform::ResourceId, DialogTemplate> GravikDialogs() {
  return {{IDD_ABOUTBOX, AboutBox()}, {IDD_GOTOLINE, GoToLine()}};
}
