#include "app/help/Credits.h"

#include "app/AboutWindow.h"
#include "platform/Workspace.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr qreal textSize = 11;
constexpr int lineSpacing = 4;

QLabel* creditsLabel(QWidget* parent)
{
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setFont(SystemFont::ofSize(textSize, QFont::Normal, parent));
    QPalette palette = label->palette();
    palette.setColor(QPalette::Link, SystemColors::brand());
    label->setPalette(palette);
    followAppearance(label, QPalette::WindowText, &SystemColors::secondaryLabel);
    return label;
}

} // namespace

Credits::Credits(const QString& firstHost, const QString& secondHost, const QString& copyright,
    Workspace* workspace, QWidget* parent)
    : QWidget(parent)
    , m_links(creditsLabel(this))
    , m_copyright(creditsLabel(this))
{
    m_links->setTextFormat(Qt::RichText);
    // Rich text draws links in the platform's link colour, whatever the palette says.
    const QString links = AboutWindow::credits(firstHost, secondHost);
    if (!links.isEmpty())
        m_links->setText(
            QStringLiteral("<style>a { color: %1; }</style>").arg(SystemColors::brand().name()) + links);
    m_links->setVisible(!links.isEmpty());
    m_links->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With this off the label emits linkActivated instead of opening the link itself, so the
    // workspace gets each click.
    m_links->setOpenExternalLinks(false);
    // The pointer is captured raw, so a workspace that is given must outlive this widget.
    connect(m_links, &QLabel::linkActivated, this, [workspace](const QString& link) {
        if (workspace)
            workspace->openURL(link);
    });

    m_copyright->setTextFormat(Qt::PlainText);
    m_copyright->setText(copyright);
    m_copyright->setVisible(!copyright.isEmpty());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(lineSpacing);
    column->addWidget(m_links);
    // Added to the column's own spacing, so the two lines stand 4 + 4 = 8 pixels apart.
    column->addSpacing(lineSpacing);
    column->addWidget(m_copyright);
    // Nothing to credit: the block takes no room at all.
    setVisible(!links.isEmpty() || !copyright.isEmpty());
}

} // namespace pelvane
