/*
 * Builds a row of a symbol, two texts and, at the end, a button or a check mark in the same spot.
 * setGranted moves between the two states: it swaps the button at once and gives the spring a new
 * target, whose valueChanged signal then repaints the mark and hides it when the value is back at
 * 0. The mark keeps no progress of its own but reads the spring each time it paints.
 */
#include "app/welcome/PermissionRow.h"

#include "core/Texts.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/Spring.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr int badgeSide = 36;
constexpr qreal badgeSymbolSize = 17;
constexpr qreal badgeFillOpacity = 0.12;
constexpr qreal checkmarkSize = 20;
constexpr int rowSpacing = 14;
constexpr int textSpacing = 2;
constexpr qreal titleSize = 13;
constexpr qreal detailSize = 11;
constexpr Spring rowSpring {0.5, 0.85};

// The permission's symbol in the brand colour over a faint brand circle.
class SymbolBadge final : public QWidget {
public:
    explicit SymbolBadge(QString symbol, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_symbol(std::move(symbol))
    {
        setFixedSize(badgeSide, badgeSide);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(SystemColors::withOpacity(SystemColors::brand(), badgeFillOpacity));
        painter.drawEllipse(QRectF(rect()));
        Symbols::draw(painter, QRectF(rect()), m_symbol, SystemColors::brand(), badgeSymbolSize);
    }

private:
    QString m_symbol;
};

// The green check mark, drawn at the spring's share of its size and opacity.
class GrantedMark final : public QWidget {
public:
    // Keeps a reference to the spring, so the spring must exist for as long as the mark can paint;
    // the row owns both.
    GrantedMark(const SpringValue& motion, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_motion(motion)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(Text::localized("On"));
    }

    QSize sizeHint() const override { return {int(checkmarkSize) + 4, int(checkmarkSize) + 4}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Leaves room for the spring to overshoot: the size may reach 1.2 while the opacity stops
        // at 1. At 0.5 the mark has half its size and opacity, at 1.1 it is a tenth larger and
        // fully opaque.
        const qreal share = std::clamp(m_motion.value(), 0.0, 1.2);
        if (share <= 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(std::min(share, 1.0));
        const QRectF box(rect());
        const QPointF centre = box.center();
        // Moving the centre to the origin and back makes the mark grow from its middle instead of
        // from the top left corner.
        painter.translate(centre);
        painter.scale(share, share);
        painter.translate(-centre);
        Symbols::draw(painter, box, u"checkmark.circle.fill", SystemColors::green(), checkmarkSize);
    }

private:
    const SpringValue& m_motion;
};

} // namespace

PermissionRow::PermissionRow(const QString& symbol, const QString& title, const QString& detail,
    const QString& actionTitle, std::function<void()> action, QWidget* parent)
    : QWidget(parent)
    , m_allow(new QPushButton(actionTitle))
    , m_motion(new SpringValue(rowSpring, 0, this))
{
    // Made here and not in the initializer list: m_checkmark is declared before m_motion, so there
    // it would be built from a spring pointer not yet set.
    m_checkmark = new GrantedMark(*m_motion);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(rowSpacing);
    row->addWidget(new SymbolBadge(symbol), 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(textSpacing);
    auto* titleLabel = new QLabel(title);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setFont(SystemFont::ofSize(titleSize, QFont::DemiBold, this));
    auto* detailLabel = new QLabel(detail);
    detailLabel->setTextFormat(Qt::PlainText);
    detailLabel->setWordWrap(true);
    detailLabel->setFont(SystemFont::ofSize(detailSize, QFont::Normal, this));
    followAppearance(detailLabel, QPalette::WindowText, &SystemColors::secondaryLabel);
    texts->addWidget(titleLabel);
    texts->addWidget(detailLabel);
    row->addLayout(texts, 1);

    // The mark and the button share one place, so a mark fading out does not push the button.
    auto* trailing = new QWidget;
    auto* stack = new QStackedLayout(trailing);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(m_checkmark);
    stack->addWidget(m_allow);
    row->addWidget(trailing, 0, Qt::AlignVCenter);

    m_allow->setAccessibleName(actionTitle + QLatin1Char(' ') + title);
    // A focused auto-default button would press itself on Return. With that off, the key passes on
    // to the parent, and WelcomeView uses it for its own button.
    m_allow->setAutoDefault(false);
    connect(m_allow, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    connect(m_motion, &SpringValue::valueChanged, this, [this] {
        m_checkmark->setVisible(m_granted || m_motion->value() > 0);
        m_checkmark->update();
    });
    // Without an explicit hide the mark would become visible together with the row, though nothing
    // is granted yet.
    m_checkmark->hide();
}

void PermissionRow::setGranted(bool granted, bool animated)
{
    if (granted == m_granted)
        return;
    // Set before the spring gets its target, since the valueChanged handler reads it to decide
    // whether the mark stays visible.
    m_granted = granted;
    m_allow->setVisible(!granted);
    if (granted)
        m_checkmark->show();
    // A row that is not on screen has no motion to show, so the animated flag is dropped for it.
    m_motion->setTarget(granted ? 1 : 0, animated && isVisible());
    // When the grant goes away, the mark stays visible while the spring is above 0, say at 0.4,
    // and the handler hides it once the value gets there.
    m_checkmark->setVisible(granted || m_motion->value() > 0);
    if (granted)
        m_checkmark->raise();
    else
        m_allow->raise();
}

void PermissionRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, SystemColors::withOpacity(SystemColors::primary(), fillOpacity));
}

} // namespace pelvane
