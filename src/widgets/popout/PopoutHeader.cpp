/*
 * Arranges a popout's heading in one row: a painted tile, a column of two labels, a stretching gap
 * and an optional trailing view. The texts are pushed into the labels by the setters, while the
 * tile pulls its symbol and tint from the header each time it paints, so those setters only store
 * the value and ask for a repaint. A tint is either a fixed colour or a function of the
 * appearance, and tint() decides between them.
 */
#include "widgets/popout/PopoutHeader.h"

#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace pelvane {

// Keeps no copy of what it draws. It is the header's child, so the header it refers to is there
// whenever it paints.
class PopoutHeader::Tile final : public QWidget {
public:
    explicit Tile(PopoutHeader& header)
        : QWidget(&header)
        , m_header(header)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(tileSize, tileSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = rect();
        painter.fillPath(RoundedShape::rect(bounds, tileRadius), tileGradient(m_header.tint(), bounds));
        Symbols::draw(painter, bounds, m_header.symbol(), Qt::white, symbolSize);
    }

private:
    PopoutHeader& m_header;
};

PopoutHeader::PopoutHeader(QString symbol, QColor tint, const QString& title, std::optional<QString> subtitle,
    QWidget* trailing, QWidget* parent)
    : QWidget(parent)
    , m_symbol(std::move(symbol))
    , m_tint(tint)
    , m_tile(new Tile(*this))
    , m_title(new ElidedLabel(title))
    , m_subtitle(new ElidedLabel)
    , m_trailing(trailing)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_title->setFont(PopoutStyle::title());
    m_subtitle->setFont(PopoutStyle::caption());
    // Passes the function rather than a colour.
    m_subtitle->setColor(&SystemColors::secondaryLabel);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(textSpacing);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(m_tile, 0, Qt::AlignVCenter);
    // The row is already installed on this widget, so adding the column makes both labels its
    // children.
    row->addLayout(texts);
    // The spacer stands in for the row's spacing before the trailing view: at least 8 in all.
    row->addSpacerItem(new QSpacerItem(minimumGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    if (m_trailing)
        row->addWidget(m_trailing, 0, Qt::AlignVCenter);
    // Must come after the labels are in the layout: showing a label that has no parent would open
    // it as a window of its own.
    setSubtitle(std::move(subtitle));
}

void PopoutHeader::setTitle(const QString& title)
{
    m_title->setText(title);
}

void PopoutHeader::setSubtitle(std::optional<QString> subtitle)
{
    // A subtitle that is present but empty still leaves its label visible; only nullopt hides it.
    m_subtitle->setText(subtitle.value_or(QString()));
    m_subtitle->setVisible(subtitle.has_value());
}

void PopoutHeader::setSymbol(QString symbol)
{
    m_symbol = std::move(symbol);
    m_tile->update();
}

void PopoutHeader::setTint(QColor tint)
{
    m_tint = tint;
    // tint() prefers the function, so a fixed colour would have no effect while one is set.
    m_tintOf = nullptr;
    m_tile->update();
}

// Leaves m_tint as it was; passing null returns to that colour.
void PopoutHeader::setTint(QColor (*tint)(SystemColors::Appearance))
{
    m_tintOf = tint;
    m_tile->update();
}

QColor PopoutHeader::tint() const
{
    return m_tintOf ? m_tintOf(SystemColors::currentAppearance()) : m_tint;
}

QLinearGradient PopoutHeader::tileGradient(QColor tint, const QRectF& rect)
{
    // Covers 15% of the way to white: 0.4 becomes 0.4 + 0.6 × 0.15 = 0.49, and 1 stays 1. Alpha is
    // carried over unchanged.
    const auto toWhite = [](float channel) { return channel + (1 - channel) * tileLightening; };
    QColor top = tint.toRgb();
    top.setRgbF(toWhite(top.redF()), toWhite(top.greenF()), toWhite(top.blueF()), top.alphaF());
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, tint);
    return gradient;
}

} // namespace pelvane
