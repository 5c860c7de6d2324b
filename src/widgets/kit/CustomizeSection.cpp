/*
 * Stacks an optional caption, a painted box of rows and an optional footnote. The section watches
 * the rows added to it and repaints the box when one is shown, hidden, moved or resized. The box
 * stores no divider positions: each paint asks the section for them, which derives them from the
 * rows' current geometry, so the lines follow the layout.
 */
#include "widgets/kit/CustomizeSection.h"

#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SystemColors.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace pelvane {

class CustomizeSection::Box final : public QWidget {
public:
    Box(CustomizeSection& section)
        : QWidget(&section)
        , m_section(section)
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = rect();
        const QColor primary = SystemColors::primary();
        painter.fillPath(
            RoundedShape::rect(bounds, boxRadius), SystemColors::withOpacity(primary, boxFillOpacity));
        // Half the line's width inward on each side keeps the stroke inside the box; the radius
        // drops from 10 to 9.75 to match.
        const qreal line = 0.5;
        painter.strokePath(RoundedShape::rect(bounds.adjusted(line / 2, line / 2, -line / 2, -line / 2),
                               boxRadius - line / 2),
            QPen(SystemColors::withOpacity(primary, boxOutlineOpacity), line));
        // Straight lines one unit wide would blur over two pixel rows with antialiasing on.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(SystemColors::separator(), 1));
        for (const QLineF& divider : m_section.dividers())
            painter.drawLine(divider);
    }

private:
    CustomizeSection& m_section;
};

CustomizeSection::CustomizeSection(
    std::optional<QString> title, std::optional<QString> footer, QWidget* parent)
    : QWidget(parent)
    , m_box(new Box(*this))
    , m_rows(new QVBoxLayout(m_box))
{
    // The gap between two rows holds both rows' padding; the divider runs along its middle.
    m_rows->setContentsMargins(
        rowHorizontalPadding, rowVerticalPadding, rowHorizontalPadding, rowVerticalPadding);
    // Twice 7, so 14 between neighbouring rows; dividers() counts on it when it goes up by one
    // padding from a row's top.
    m_rows->setSpacing(2 * rowVerticalPadding);

    const auto caption = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setFont(PopoutStyle::caption());
        // A label keeps its colour in its palette, so it has to be set again at each change of
        // appearance; the box reads its colours anew at every paint.
        followAppearance(label, QPalette::WindowText, &SystemColors::secondaryLabel);
        label->setContentsMargins(captionPadding, 0, 0, 0);
        return label;
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    if (title) {
        m_title = caption(*title);
        layout->addWidget(m_title);
    }
    layout->addWidget(m_box);
    if (footer) {
        m_footer = caption(*footer);
        m_footer->setWordWrap(true);
        layout->addWidget(m_footer);
    }
}

void CustomizeSection::addRow(QWidget* row)
{
    m_rows->addWidget(row);
    m_added << row;
    // The layout moves rows without telling the section, so their events are the sign that
    // dividers have shifted.
    row->installEventFilter(this);
    m_box->update();
}

QWidget* CustomizeSection::box() const
{
    return m_box;
}

QList<QWidget*> CustomizeSection::visibleRows() const
{
    QList<QWidget*> rows;
    for (const QPointer<QWidget>& row : m_added) {
        // The pointer is null once a row has been deleted elsewhere. isHidden() rather than
        // isVisible(), so that rows count even before the section itself is on screen.
        if (row && !row->isHidden())
            rows << row;
    }
    return rows;
}

QList<QLineF> CustomizeSection::dividers() const
{
    QList<QLineF> lines;
    const QList<QWidget*> rows = visibleRows();
    // Starts at the second shown row, so no row or a single one gives no divider. With rows 22
    // high the first spans 7 to 29 and the next starts at 43; the line falls at 43 - 7 = 36,
    // midway.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const qreal y = rows[i]->geometry().top() - rowVerticalPadding;
        lines << QLineF(dividerInset, y, m_box->width(), y);
    }
    return lines;
}

bool CustomizeSection::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        // Only schedules a paint, so several events from one layout pass can merge and the
        // dividers are read afterwards.
        m_box->update();
        break;
    default:
        break;
    }
    // The event is only observed; the base class lets it go on to the row.
    return QWidget::eventFilter(watched, event);
}

} // namespace pelvane
