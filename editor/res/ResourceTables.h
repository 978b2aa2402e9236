#pragma once
// The parts of the editor's resources, one source file each; GravikResources() joins them.

#include <QIcon>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "framework/Resources.h"

std::map<platform::ResourceId, platform::Menu> GravikMenus();
std::map<platform::ResourceId, std::vector<platform::Accelerator>> GravikAccelerators();
std::map<platform::ResourceId, platform::Toolbar> GravikToolbars();
std::map<unsigned, QString> GravikStrings();
std::map<platform::ResourceId, platform::DialogTemplate> GravikDialogs();
std::map<platform::ResourceId, std::function<QIcon()>> GravikIcons();
