#pragma once
// Message texts that the program shows by string id although the string table has no entry
// under that id.

// Shown under the id IDP_OLE_INIT_FAILED when the first step of the start-up, setting up
// the component services, fails; the program then ends before any window exists.
inline constexpr char kOleInitFailedPrompt[] = "OLE initialization failed.";
