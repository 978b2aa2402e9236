#pragma once
// The ids that the framework itself answers or looks up: standard commands, bar ids, status
// panes, dialog buttons and strings, each defined here once. The edit commands are answered by
// the edit view above the framework, under these names. A program's resource header names
// these ids by referring to them here; they live in a namespace of their own so that the
// program's names never clash with them.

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

// Edit commands.
inline constexpr CommandId EditCopy = 57634;
inline constexpr CommandId EditCut = 57635;
inline constexpr CommandId EditFind = 57636;
inline constexpr CommandId EditPaste = 57637;
inline constexpr CommandId EditSelectAll = 57642;
inline constexpr CommandId EditUndo = 57643;
inline constexpr CommandId EditRedo = 57644;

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

// Dialog buttons: the controls that end a dialog, and the answers of its modal loop.
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;

// Strings.
inline constexpr unsigned AppTitleString = 57344;
inline constexpr unsigned IdleMessageString = 57345;
inline constexpr unsigned OpenFileTitleString = 61440;
inline constexpr unsigned SaveFileTitleString = 61441;
inline constexpr unsigned AllFilterString = 61442;
inline constexpr unsigned UntitledString = 61443;

}  // namespace platform::ids
