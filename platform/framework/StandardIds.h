#pragma once
// The ids that the framework itself answers or looks up: standard commands, bar ids, status
// panes and strings. A program's own resource header may name the same numbers; these live in
// a namespace of their own so the two never clash.

#include "Resources.h"

namespace platform::ids {

// File commands.
inline constexpr CommandId FileNew = 57600;
inline constexpr CommandId FileOpen = 57601;
inline constexpr CommandId FileSave = 57603;
inline constexpr CommandId FileSaveAs = 57604;
inline constexpr CommandId FilePrintSetup = 57606;
inline constexpr CommandId FilePrint = 57607;
inline constexpr CommandId FilePrintDirect = 57608;
inline constexpr CommandId FilePrintPreview = 57609;
inline constexpr CommandId FileMruFirst = 57616;
inline constexpr int RecentFileCount = 4;
inline constexpr CommandId FileMruLast = FileMruFirst + RecentFileCount - 1;
inline constexpr CommandId AppExit = 57665;
inline constexpr CommandId AppAbout = 57664;

// Pane commands: the window has one pane, so they have no effect.
inline constexpr CommandId NextPane = 57680;
inline constexpr CommandId PrevPane = 57681;

// Bars: each View command equals the id of the bar it shows and hides.
inline constexpr CommandId ViewToolbar = 59392;
inline constexpr CommandId ViewStatusBar = 59393;

// Status panes.
inline constexpr CommandId Separator = 0;
inline constexpr CommandId IndicatorCaps = 59137;
inline constexpr CommandId IndicatorNum = 59138;
inline constexpr CommandId IndicatorScroll = 59139;
inline constexpr CommandId IndicatorKana = 59142;

// Strings.
inline constexpr unsigned AppTitleString = 57344;
inline constexpr unsigned IdleMessageString = 57345;
inline constexpr unsigned OpenFileTitleString = 61440;
inline constexpr unsigned SaveFileTitleString = 61441;
inline constexpr unsigned AllFilterString = 61442;
inline constexpr unsigned UntitledString = 61443;

}  // namespace platform::ids
