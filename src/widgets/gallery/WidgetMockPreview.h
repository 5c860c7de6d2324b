#pragma once

#include "core/widgets/MockLayout.h"
#include "core/widgets/WidgetKind.h"
#include "core/widgets/WidgetStyle.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>

namespace pelvane {

class WidgetCard;

// A fixed sample rendering of the calendar, reminders or now-playing widget in one of its styles,
// for the gallery: made-up events, reminders and a track, with no data access, no timers and no
// interaction. A row on a bottom Dock, a column on a side Dock. Almost every length is a share of
// `height`, so the sample scales as a whole; it fills whatever size it is given, on the standard
// widget card.
class WidgetMockPreview final : public QWidget {
    Q_OBJECT
public:
    // One drawn part, for whoever checks the picture: the text (or the name of a shape: "dateTile",
    // "eventSquare", "badge", "bar", "progress", "progressFill", "artwork", "content"), where it
    // lies in the view, and the font and corner radius it is drawn with.
    struct Part {
        QString name;
        QRectF rect;
        QFont font;
        double radius = 0;
        // The lines a text is drawn on.
        QStringList lines;
    };

    WidgetMockPreview(
        WidgetKind kind, WidgetStyle style, qreal height, bool isVertical, QWidget* parent = nullptr);
    ~WidgetMockPreview() override;

    WidgetKind kind() const { return m_kind; }
    const WidgetStyle& style() const { return m_style; }
    qreal baseHeight() const { return m_height; }
    bool isVertical() const { return m_isVertical; }
    // Between the row and the column of the same style, as the Dock changes edge.
    void setVertical(bool isVertical);

    MockLayout layout() const { return mockLayout(m_kind, m_style.id); }

    // The parts as they are drawn at the view's current size.
    const QList<Part>& parts() const;
    // The first part of that name, or an empty one.
    Part part(const QString& name) const;

    // The sample texts that are made up here (the others are fixed by the widgets they imitate).
    static const char* const lunchEvent;
    static const QString trackTitle;
    static const QString trackArtist;

    class Node;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    WidgetKind m_kind;
    WidgetStyle m_style;
    qreal m_height;
    bool m_isVertical;
    WidgetCard* m_card;
    // Draws the rendering above the card.
    QWidget* m_canvas;
    std::shared_ptr<Node> m_root;
    mutable QList<Part> m_parts;
    mutable bool m_partsValid = false;
    mutable QSize m_partsSize;
};

} // namespace pelvane
