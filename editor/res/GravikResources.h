#pragma once
// The editor's user interface as tables: menus, accelerators, the toolbar, strings, dialog
// templates and icons, by the ids of resource.h. The framework builds its windows from them.

#include "framework/Resources.h"

platform::Resources GravikResources();
