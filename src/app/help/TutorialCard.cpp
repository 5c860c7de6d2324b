/*
 * Builds a card once from its tutorial and after that only paints. The constructor stacks a header
 * row, with symbol and title, over one row for each step. The texts are labels that wrap, while
 * the card's background, the symbol and the step numbers are drawn by paint events that ask for
 * their colours at each repaint.
 */
#include "app/help/TutorialCard.h"

#include "app/SettingsPage.h"
#include "core/Texts.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr int spacing = 10;
constexpr int headerSpacing = 8;
constexpr int stepSpacing = 8;
constexpr QSize symbolBox(18, 16);
constexpr qreal symbolSize = 13;
constexpr qreal titleSize = 13;
constexpr int numberSide = 18;
constexpr qreal numberSize = 10;
constexpr qreal numberFillOpacity = 0.15;
constexpr qreal stepSize = 12;
constexpr qreal fillOpacity = 0.05;

// A symbol of the catalogue centred in a small box, in the brand colour.
class CardSymbol final : public QWidget {
public:
    explicit CardSymbol(QString symbol, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_symbol(std::move(symbol))
    {
        setFixedSize(symbolBox);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Symbols::draw(painter, QRectF(rect()), m_symbol, SystemColors::brand(), symbolSize);
    }

private:
    QString m_symbol;
};

// A step's number in the brand colour on a faint brand circle.
class StepNumber final : public QWidget {
public:
    StepNumber(int number, QWidget* parent)
        : QWidget(parent)
        , m_text(QString::number(number))
    {
        setFixedSize(numberSide, numberSide);
        setFont(SystemFont::monospacedDigits(SystemFont::ofSize(numberSize, QFont::DemiBold, parent)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without a pen the circle gets no outline; the pen is set again below because drawText
        // draws with it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(SystemColors::withOpacity(SystemColors::brand(), numberFillOpacity));
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(SystemColors::brand());
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// The colour is passed as a function of the appearance, not as a fixed value, since
// followAppearance is given it in that form. The parent goes only to the font call; the label gets
// its own parent when its layout joins the card's.
QLabel* wrapping(const QString& text, qreal size, QFont::Weight weight,
    QColor (*color)(SystemColors::Appearance), QWidget* parent)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(SystemFont::ofSize(size, weight, parent));
    wrapToWidth(label);
    followAppearance(label, QPalette::WindowText, color);
    return label;
}

} // namespace

TutorialCard::TutorialCard(Tutorial tutorial, QWidget* parent)
    : QWidget(parent)
    , m_tutorial(std::move(tutorial))
{
    // The two cards of a row share the width equally and are as tall as the taller one.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The card is a plain widget with no text of its own, so its title serves as its name for
    // screen readers.
    setAccessibleName(Text::localized(m_tutorial.title));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(headerSpacing);
    header->addWidget(new CardSymbol(m_tutorial.symbol), 0, Qt::AlignVCenter);
    header->addWidget(
        wrapping(Text::localized(m_tutorial.title), titleSize, QFont::DemiBold, &SystemColors::label, this),
        1);
    column->addLayout(header);

    int number = 0;
    for (const char* step : m_tutorial.steps) {
        auto* row = new QHBoxLayout;
        row->setSpacing(stepSpacing);
        // Counting up before use starts the steps at 1. The top alignment keeps the number beside
        // the first line when a long step wraps.
        row->addWidget(new StepNumber(++number, this), 0, Qt::AlignTop);
        row->addWidget(
            wrapping(Text::localized(step), stepSize, QFont::Normal, &SystemColors::secondaryLabel, this), 1);
        column->addLayout(row);
    }
    // Takes the spare height when the neighbouring card is taller, so the steps stay together at
    // the top.
    column->addStretch();
}

void TutorialCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The padding of 14 exceeds the corner radius of 12, so the contents stay clear of the rounded
    // corners.
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, SystemColors::withOpacity(SystemColors::primary(), fillOpacity));
}

} // namespace pelvane
