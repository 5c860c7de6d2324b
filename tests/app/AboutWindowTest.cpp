#include "app/AboutWindow.h"

#include "support/FakeWorkspace.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace pelvane;

namespace {

// The links of rich text, in order.
QStringList links(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QStringList found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor())
                found << format.anchorHref() + u'=' + it.fragment().text();
        }
    }
    return found;
}

QString plain(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

TEST(AboutWindow, CreditsNameBothSitesAsLinksOnTheSecondLine)
{
    const struct {
        const char* first;
        const char* second;
        const char* text;
        const char* links;
    } cases[] = {
        {"example.org", "example.net", "Designed & developed by\nexample.org & example.net",
            "https://example.org=example.org https://example.net=example.net"},
        // Outside the build's control it is not, but a host is still only text: no markup, and no
        // link when no address can be made of it.
        {"<b>a</b>.org", "x\" onclick=\"y", "Designed & developed by\n<b>a</b>.org & x\" onclick=\"y", ""},
        // A build without the project's sites credits no placeholder; one site stands alone.
        {"", "", "", ""},
        {"", "example.net", "Designed & developed by\nexample.net", "https://example.net=example.net"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const QString html = AboutWindow::credits(QString::fromUtf8(c.first), QString::fromUtf8(c.second));
        EXPECT_EQ(plain(html), QString::fromUtf8(c.text));
        EXPECT_EQ(links(html).join(u' '), QString::fromUtf8(c.links));
    }
}

TEST(AboutWindow, IsWideEnoughForItsWholeTitle)
{
    // With no credits the content alone is narrower than the title; the title bar still shows
    // "About pelvane" whole, bold, beside the window manager's buttons.
    AboutWindow window(nullptr);
    window.show();
    ASSERT_EQ(window.windowTitle(), QStringLiteral("About pelvane"));
    QFont bold = window.font();
    bold.setBold(true);
    const int needed
        = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + AboutWindow::titleBarControls;
    EXPECT_GE(window.width(), needed);
}

TEST(AboutWindow, ShowsItsCreditsCentredAndOpensLinksThroughTheWorkspace)
{
    FakeWorkspace workspace;
    AboutWindow window(&workspace);
    QLabel* credits = window.creditsLabel();
    EXPECT_EQ(credits->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(credits->textFormat(), Qt::RichText);
    EXPECT_EQ(credits->isVisibleTo(&window), !credits->text().isEmpty()) << "no sites, no credits";
    EXPECT_TRUE(
        AboutWindow::versionText().contains(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+"))))
        << AboutWindow::versionText().toStdString();

    Q_EMIT credits->linkActivated(QStringLiteral("https://example.org"));
    EXPECT_EQ(workspace.openedURLs, QStringList {QStringLiteral("https://example.org")});
}
