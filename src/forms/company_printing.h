#pragma once

#include <memory>

class QWidget;

namespace zan {

class Printing;
class Workspace;

/// The printing service over the installation's layouts. Every layout can read the open company's registry columns,
/// its year and parameters, and call the shared procedures.
std::unique_ptr<Printing> makePrinting(Workspace& workspace, QWidget* mainWindow);

} // namespace zan
