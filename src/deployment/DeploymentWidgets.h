#pragma once

#include <QIcon>

// Small pieces shared by the deployment screens.
namespace DeploymentWidgets {

// A coin with the peso sign: the funding charges of an order. Drawn at run time, so that no
// image files are needed.
QIcon funding();

} // namespace DeploymentWidgets
