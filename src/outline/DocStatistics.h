#pragma once

#include <QString>

namespace vesnor {

// The project data message of the status panel: name, root as stored, pages
// and images directories, one per line (an empty value gives an empty line).
QString DocStatisticsText(const QString& name, const QString& root, const QString& html, const QString& images);

}  // namespace vesnor
