#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTranslator>

namespace pelvane {

// The folder of the program's catalogues, built beside the program. Only in the tests of the program's
// views, which know where the program is built.
inline QString programTranslations()
{
    return QFileInfo(QStringLiteral(PELVANE_EXECUTABLE)).dir().filePath(QStringLiteral("translations"));
}

// Loads the program's German catalogue into `translator`; false when it is not there.
inline bool loadGermanCatalogue(QTranslator& translator)
{
    return translator.load(QStringLiteral("pelvane_de"), programTranslations());
}

} // namespace pelvane
