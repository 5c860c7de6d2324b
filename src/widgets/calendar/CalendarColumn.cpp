/*
 * Stacks an optional date tile over a block of event texts, all built once in the constructor. The
 * style id picks the parts: "next" leaves out the tile and shows the first event under a colour
 * bar, "agenda" lists several events from the top, and other styles show the tile with the first
 * event. Without events the block holds two lines of text in every style. Long titles are fitted
 * by WrappedTitle, which measures and paints with the same fitting call so that height and drawing
 * agree.
 */
#include "widgets/calendar/CalendarColumn.h"

#include "core/Texts.h"
#include "widgets/calendar/CalendarColor.h"
#include "widgets/calendar/CalendarDateTile.h"
#include "widgets/calendar/CalendarDot.h"
#include "widgets/calendar/CalendarSettings.h"
#include "widgets/calendar/CalendarText.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/WidgetReadout.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace pelvane {

namespace {

// A title that wraps onto a second line once shrinking to 70 % is not enough.
class WrappedTitle final : public ElidedLabel {
public:
    WrappedTitle(const QString& text, const QFont& font, int lines)
        : ElidedLabel(text)
        , m_lines(lines)
    {
        setFont(font);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The text's width is ignored, so a long title wraps or shrinks to the column instead of
        // widening it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override
    {
        // Lines are counted at the present width, taken as at least 1 for a widget with no width
        // yet. An empty fit still counts as one line, so the hint never drops to no height.
        const int lines = std::max<int>(
            1, WidgetReadout::fit(text(), font(), std::max(1, width()), m_lines).lines.size());
        // Uses the font before shrinking, so it can ask for more than heightForWidth(), which
        // measures the shrunken font.
        return {ElidedLabel::sizeHint().width(), int(std::ceil(QFontMetricsF(font()).height() * lines))};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const auto fitted = WidgetReadout::fit(text(), font(), width, m_lines);
        return int(std::ceil(QFontMetricsF(fitted.scaled(font())).height() * fitted.lines.size()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Fitted again for the width the layout really gave; this replaces the base class's
        // drawing altogether.
        const auto fitted = WidgetReadout::fit(text(), font(), width(), m_lines);
        const QFont shown = fitted.scaled(font());
        const qreal lineHeight = QFontMetricsF(shown).height();
        QPainter painter(this);
        painter.setFont(shown);
        painter.setPen(SystemColors::primary());
        // Centres the lines as a group: at height 50 with two lines of 20, y starts at 5, then 25,
        // leaving 5 below. Lines taller than the widget make y negative and run over evenly at
        // both ends.
        qreal y = (height() - lineHeight * fitted.lines.size()) / 2;
        for (const QString& line : fitted.lines) {
            painter.drawText(QRectF(0, y, width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
            y += lineHeight;
        }
    }

private:
    int m_lines;
};

// The next event's calendar colour as a short bar.
class Capsule final : public QWidget {
public:
    Capsule(QColor color, QSizeF size)
        : m_color(std::move(color))
        , m_size(size)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Rounded up to whole pixels so that a fractional bar is not cut off: 30.4 by 4.2 gets a
        // widget of 31 by 5.
        setFixedSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QRectF shape(QPointF(), m_size);
        // The bar keeps its exact size and shares out what rounding added, 0.3 at each side and
        // 0.4 above and below in a widget of 31 by 5.
        shape.moveCenter(QRectF(rect()).center());
        painter.fillPath(RoundedShape::capsule(shape), m_color);
    }

private:
    QColor m_color;
    QSizeF m_size;
};

// The dot and the time label of an event, centred.
QWidget* timeRow(const WidgetContext& context, const CalendarEventItem& event, const QDateTime& date,
    Qt::Alignment alignment)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(qRound(CalendarColumn::timeSpacingShare * context.referenceHeight()));
    // The stretch after the label is always there. With this one before the dot the two balance
    // and centre the row; without it the row sits at the leading edge, as for any alignment other
    // than AlignHCenter.
    if (alignment == Qt::AlignHCenter)
        line->addStretch();
    line->addWidget(new CalendarDot(calendarColor(event.color), context), 0, Qt::AlignVCenter);
    line->addWidget(CalendarText::make(
        CalendarSettings::timeLabel(event, date, context.timeFormat()), context.captionFont(), true, true));
    line->addStretch();
    return row;
}

} // namespace

CalendarColumn::CalendarColumn(const WidgetContext& context, const QList<CalendarEventItem>& events,
    const QDateTime& date, QWidget* parent)
    : QWidget(parent)
{
    const qreal r = context.referenceHeight();
    const QString style = context.style.id;
    const bool agenda = style == u"agenda";
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(agenda ? context.listPadding().toMargins() : context.padding().toMargins());
    stack->setSpacing(qRound(spacingShare * r));
    // Together with the stretch at the end this centres the content vertically. The agenda leaves
    // it out, so its rows start at the top and spare room gathers below.
    if (!agenda)
        stack->addStretch();
    if (style != u"next") {
        m_dateTile = new CalendarDateTile(context, date.date());
        stack->addWidget(m_dateTile, 0, Qt::AlignHCenter);
    }
    auto* block = new QVBoxLayout;
    block->setSpacing(qRound(blockSpacingShare * r));
    // Tested before the style, so the branches below can call events.first() knowing that there is
    // one.
    if (events.isEmpty()) {
        // Each may break between its words in the narrow column ("Nächste 24 / Stunden").
        for (ElidedLabel* label : {CalendarText::make(Text::localized("No events"), context.headlineFont(),
                                       false, false, Qt::AlignHCenter),
                 CalendarText::make(Text::localized("Next 24 hours"), context.captionFont(), true, false,
                     Qt::AlignHCenter)}) {
            label->setMaximumLines(sideLines);
            block->addWidget(label);
        }
    } else if (style == u"next") {
        const CalendarEventItem& first = events.first();
        block->addWidget(
            new Capsule(calendarColor(first.color), QSizeF(capsuleWidthShare * r, capsuleHeightShare * r)), 0,
            Qt::AlignHCenter);
        block->addWidget(new WrappedTitle(first.title, context.headlineFont(), titleLines));
        auto* time = CalendarText::make(CalendarSettings::timeLabel(first, date, context.timeFormat()),
            context.titleFont(), false, true, Qt::AlignHCenter);
        // The title font is sized for the system font; the wider fonts of Linux desktops need more
        // room for "in 45 min" than the column has at 70 %.
        time->setMinimumScale(sideTimeMinimumScale);
        block->addWidget(time);
        // Kept only in this branch: the other layouts build their time labels without recording
        // them here.
        m_rollingTime = time;
    } else if (agenda) {
        block->setSpacing(qRound(agendaSpacingShare * r));
        // first(n) must not ask for more than the list holds, so a list shorter than agendaRows is
        // taken whole.
        for (const CalendarEventItem& event : events.first(std::min<qsizetype>(agendaRows, events.size()))) {
            auto* row = new QVBoxLayout;
            row->setSpacing(0);
            row->addWidget(CalendarText::make(event.title, context.bodyFont()));
            row->addWidget(timeRow(context, event, date, Qt::AlignLeading));
            block->addLayout(row);
        }
    } else {
        // Any style id other than "next" and "agenda" ends here, so an unknown one still gets a
        // usable layout.
        const CalendarEventItem& first = events.first();
        block->addWidget(new WrappedTitle(first.title, context.headlineFont(), titleLines));
        block->addWidget(timeRow(context, first, date, Qt::AlignHCenter));
    }
    stack->addLayout(block);
    stack->addStretch();
}

// Searches the whole widget tree, so it also finds the labels inside timeRow() and each
// WrappedTitle, which is an ElidedLabel too. The texts are the full ones, whatever is shortened or
// wrapped on screen.
QStringList CalendarColumn::texts() const
{
    QStringList texts;
    for (const ElidedLabel* label : findChildren<ElidedLabel*>())
        texts << label->text();
    return texts;
}

} // namespace pelvane
