#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace pelvane {

class Workspace;

// The end of the Help tab: "Designed & developed by", links to the credited web sites, and the
// build's copyright line. The build's values are never read as markup: the sites are escaped into
// their links and the copyright is plain text. A build without sites shows no links line, and one
// without sites or copyright no block at all.
class Credits final : public QWidget {
    Q_OBJECT
public:
    // Links open through `workspace`; none leaves them inert.
    Credits(const QString& firstHost, const QString& secondHost, const QString& copyright,
        Workspace* workspace, QWidget* parent = nullptr);

    QLabel* linksLabel() const { return m_links; }
    // Hidden when the build has no copyright line.
    QLabel* copyrightLabel() const { return m_copyright; }

private:
    QLabel* m_links;
    QLabel* m_copyright;
};

} // namespace pelvane
