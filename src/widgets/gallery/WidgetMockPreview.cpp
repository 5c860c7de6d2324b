/*
 * Draws sample contents for a widget, so that it can be shown without live data. rebuild() turns
 * the style's layout, the height and the orientation into a tree of small layout nodes, and the
 * canvas above the card draws that tree. A parent offers each node a size, the node answers the
 * size it takes through fit(), and draw() then repeats the same reckoning from the same offer,
 * because nodes store no measurements. The same draw() run without a painter only records the
 * named rectangles, which parts() caches and part() searches. Colours and translated texts are
 * fixed when the tree is built, so a change in either needs a rebuild, while a new size only needs
 * another draw.
 */
#include "widgets/gallery/WidgetMockPreview.h"

#include "core/Texts.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace pelvane {

// The macro only marks the literal for extraction; the pointer still holds the untranslated key,
// which the layouts pass through Text::localized when they build their rows.
const char* const WidgetMockPreview::lunchEvent = QT_TRANSLATE_NOOP("pelvane", "Lunch");
// Title and artist go into the text nodes as they stand, without Text::localized, so they read the
// same in every language.
const QString WidgetMockPreview::trackTitle = QStringLiteral("Low Tide");
const QString WidgetMockPreview::trackArtist = QStringLiteral("Mara Lind");

namespace {

// As an offer this means "no limit", and nodes recognise it with std::isinf. A merely large number
// would be taken for real room, so offers use this value and answers use the finite one below.
constexpr double infinity = std::numeric_limits<double>::infinity();
// What a part that takes all the room it is offered answers to unlimited room: a length no widget
// reaches, so that a stack sees it as the most flexible of its children.
constexpr double unlimited = 1e6;
// The platform's spacing between the parts of a stack that names none.
constexpr double defaultSpacing = 8;
// How small a text with a minimum scale may shrink before it is cut short.
constexpr double trackCaptionMinimumScale = 0.7;

using Part = WidgetMockPreview::Part;
using Parts = QList<Part>;

QFont font(double pixels, QFont::Weight weight = QFont::Normal)
{
    return SystemFont::ofSize(pixels, weight);
}

QFont monospaced(double pixels, QFont::Weight weight = QFont::Normal)
{
    return SystemFont::monospacedDigits(font(pixels, weight));
}

QColor primary()
{
    // The colour is looked up when a node is built and is stored in that node by value, so an
    // existing tree does not follow a change of appearance.
    return SystemColors::primary();
}

QColor secondary()
{
    return SystemColors::secondaryLabel();
}

QColor primaryAt(double opacity)
{
    return SystemColors::withOpacity(primary(), opacity);
}

// Where a child of size `inner` sits in `outer` for an alignment.
QRectF aligned(QSizeF inner, const QRectF& outer, Qt::Alignment alignment)
{
    // Centring is what remains when neither side's flag is set, so AlignTop alone still centres
    // horizontally. A child 10 wide in a rectangle from 0 to 30 starts at 10, or at 20 with
    // AlignRight. One that is 40 wide starts at -5 and hangs over both sides equally.
    double x = outer.left() + (outer.width() - inner.width()) / 2;
    if (alignment & Qt::AlignLeft)
        x = outer.left();
    else if (alignment & Qt::AlignRight)
        x = outer.right() - inner.width();
    double y = outer.top() + (outer.height() - inner.height()) / 2;
    if (alignment & Qt::AlignTop)
        y = outer.top();
    else if (alignment & Qt::AlignBottom)
        y = outer.bottom() - inner.height();
    return QRectF(QPointF(x, y), inner);
}

// The lines a text takes at most `maxLines` lines of `width`, broken between words; the last line is
// cut short with an ellipsis when the text does not fit.
QStringList wrapped(const QString& text, const QFont& font, double width, int maxLines)
{
    const QFontMetricsF metrics(font);
    // An unlimited width also ends here, since any finite advance is below infinity, so the layout
    // below is not handed an infinite line width.
    if (metrics.horizontalAdvance(text) <= width || maxLines <= 1)
        return {metrics.horizontalAdvance(text) <= width ? text
                                                         : metrics.elidedText(text, Qt::ElideRight, width)};
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A line has no extent until it gets a width; the length read below and the start of the
        // next line both depend on this call.
        line.setLineWidth(width);
        // The last permitted line takes all the text that is left, not just the piece that would
        // fit before the next break, so the ellipsis shows that something follows. When the rest
        // fits, elidedText returns it unchanged. With two lines allowed, the first comes from the
        // layout and the second from here.
        if (lines.size() == maxLines - 1) {
            lines << metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        // The break leaves the space between the words at the end of the line; kept, it would
        // widen the measured line and push centred text off its middle.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

// One piece of the rendering, laid out the way the widgets it imitates are: offered a size (either
// length may be unlimited), it answers the size it takes, and it draws itself into a rectangle of
// that size.
class WidgetMockPreview::Node {
public:
    virtual ~Node() = default;
    // A stack probes its children with a length of 0, with infinity and with a real share in one
    // pass, so the answer must make sense for all three and depend on nothing but the offer and
    // the node's own fields.
    virtual QSizeF fit(QSizeF offer) const = 0;
    // Draws into `rect`, the size it took when offered `offer`, (when there is a painter) and notes
    // its named parts.
    virtual void draw(QPainter* painter, const QRectF& rect, QSizeF offer, Parts& parts) const = 0;
    // A child of a stack with a higher priority is given its room first.
    int priority = 0;
};

namespace {

using Node = WidgetMockPreview::Node;
using NodePtr = std::shared_ptr<Node>;

// One text of at most `lines` lines (1 unless a deeper limit says otherwise).
class TextNode final : public Node {
public:
    // The node's own default scale of 1 turns shrinking off; the text() helper below passes a
    // smaller one by default.
    TextNode(QString text, QFont font, QColor color, int lines = 1, Qt::Alignment alignment = Qt::AlignLeft,
        double minimumScale = 1)
        : m_text(std::move(text))
        , m_font(std::move(font))
        , m_color(std::move(color))
        , m_lines(lines)
        , m_alignment(alignment)
        , m_minimumScale(minimumScale)
    { }

    QSizeF fit(QSizeF offer) const override
    {
        // The font is settled first because both the line breaks and the line height follow from
        // it. The offered height plays no part, so in a vertical stack a text is rigid, while in a
        // horizontal one it can be squeezed.
        const QFont shown = shownFont(offer.width());
        const QFontMetricsF metrics(shown);
        const QStringList lines = wrapped(m_text, shown, offer.width(), m_lines);
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // Capping at the offer makes a text answer a width of 0 when offered 0, which tells a
        // horizontal stack that it may give way entirely. An empty text still counts as one line
        // and keeps its height.
        return QSizeF(std::min(widest, offer.width()), metrics.height() * lines.size());
    }

    void draw(QPainter* painter, const QRectF& rect, QSizeF, Parts& parts) const override
    {
        // The rectangle is as wide as the text was measured, and adding up positions can leave it
        // a hair narrower. Without the small allowance, a text that just fitted could shrink, wrap
        // or be cut when it is drawn.
        const QFont shown = shownFont(rect.width() + 0.01);
        const QFontMetricsF metrics(shown);
        const QStringList lines = wrapped(m_text, shown, rect.width() + 0.01, m_lines);
        // Noted before the test for a painter, so that the measuring pass records it too. The part
        // is named by its full displayed text, even when the lines drawn are cut short, so part()
        // finds a text by its localized wording.
        parts << Part {m_text, rect, shown, 0, lines};
        if (!painter)
            return;
        painter->setFont(shown);
        painter->setPen(m_color);
        double y = rect.top();
        for (const QString& line : lines) {
            // Every line gets a strip one line high and as wide as the whole text, so centred
            // lines share one middle and shorter ones sit centred under longer ones.
            painter->drawText(QRectF(rect.left(), y, rect.width(), metrics.height()),
                int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, line);
            y += metrics.height();
        }
    }

private:
    // Picks the font for a width: the full size when the text fits, otherwise a smaller one down
    // to the minimum scale. fit() and draw() both go through here, so that they agree on the size.
    QFont shownFont(double width) const
    {
        if (m_minimumScale >= 1)
            return m_font;
        // A text that may wrap shrinks only as far as its widest word needs.
        QString widest = m_text;
        if (m_lines > 1) {
            const QFontMetricsF metrics(m_font);
            widest.clear();
            // "Plan the weekend" on two lines is judged by "weekend" alone: the phrase can break
            // at its spaces, the word cannot. Of equally wide words the first is kept, and a text
            // of nothing but spaces leaves an empty string that needs no room.
            for (const QString& word : m_text.split(u' ', Qt::SkipEmptyParts))
                if (metrics.horizontalAdvance(word) > metrics.horizontalAdvance(widest))
                    widest = word;
        }
        const double full = QFontMetricsF(m_font).horizontalAdvance(widest);
        return full <= width ? m_font : SystemFont::shrunkToFit(m_font, widest, width, m_minimumScale);
    }

    QString m_text;
    QFont m_font;
    QColor m_color;
    int m_lines;
    Qt::Alignment m_alignment;
    double m_minimumScale;
};

// A symbol of the catalogue at a font size; with a second colour, drawn in two layers: a filled
// circle in the second colour behind the glyph in the first.
class SymbolNode final : public Node {
public:
    SymbolNode(QString name, double pixels, QColor color, std::optional<QColor> circle = std::nullopt)
        : m_name(std::move(name))
        , m_pixels(pixels)
        , m_color(std::move(color))
        , m_circle(std::move(circle))
    { }

    // The answer is the same square for any offer, so a stack finds no flexibility in a symbol and
    // serves it before the texts of equal priority.
    QSizeF fit(QSizeF) const override { return QSizeF(m_pixels, m_pixels); }

    void draw(QPainter* painter, const QRectF& rect, QSizeF, Parts& parts) const override
    {
        parts << Part {m_name, rect, Symbols::font(m_pixels), 0, {}};
        if (!painter)
            return;
        // In the layered form the stored name only labels the part: the glyph drawn here is fixed,
        // at 60 % of the size. At 30 pixels that is a glyph of 18 on a circle of 30.
        if (m_circle) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(*m_circle);
            const double side = std::min(rect.width(), rect.height());
            painter->drawEllipse(aligned(QSizeF(side, side), rect, Qt::AlignCenter));
            Symbols::draw(*painter, rect, QStringLiteral("list.bullet"), m_color, m_pixels * 0.6);
            return;
        }
        Symbols::draw(*painter, rect, m_name, m_color, m_pixels);
    }

private:
    QString m_name;
    double m_pixels;
    QColor m_color;
    std::optional<QColor> m_circle;
};

// A filled shape that takes whatever room it is offered: a rounded rectangle, a circle (drawn as
// large as fits, centred) or a capsule.
class ShapeNode final : public Node {
public:
    enum class Shape { rounded, circle, capsule };

    // Only `square` makes the node answer equal sides; a circle without it still claims the whole
    // offer and is merely drawn round in the middle of it.
    ShapeNode(Shape shape, QBrush fill, QString name = {}, double radius = 0, bool square = false)
        : m_shape(shape)
        , m_fill(std::move(fill))
        , m_name(std::move(name))
        , m_radius(radius)
        , m_square(square)
    { }

    QSizeF fit(QSizeF offer) const override
    {
        // Infinity is swapped for a finite length so that a stack can add, subtract and compare
        // the answers. Offered 0 a shape answers 0, offered infinity it answers 1e6, and so it
        // comes after any text in the stack's order.
        const double w = std::isinf(offer.width()) ? unlimited : offer.width();
        const double h = std::isinf(offer.height()) ? unlimited : offer.height();
        // The shorter side decides: an offer of 100 by 60 gives 60 by 60. When one side is
        // unlimited the other one rules, so 80 by infinity gives 80 by 80.
        if (m_square) {
            const double side = std::min(w, h);
            return QSizeF(side, side);
        }
        return QSizeF(w, h);
    }

    void draw(QPainter* painter, const QRectF& rect, QSizeF, Parts& parts) const override
    {
        // A shape without a name is pure decoration, such as a tile's background, and stays out of
        // the list of parts.
        if (!m_name.isEmpty())
            parts << Part {m_name, rect, {}, radius(rect), {}};
        if (!painter)
            return;
        QBrush fill = m_fill;
        if (fill.gradient()) {
            // The gradient runs from the top of the shape to its bottom, wherever it is.
            QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
            // Only the colour stops of the stored brush count; its own end points are dropped.
            // They are read before `fill` is replaced, because the old gradient belongs to that
            // brush.
            gradient.setStops(fill.gradient()->stops());
            fill = QBrush(gradient);
        }
        if (m_shape == Shape::circle) {
            const double side = std::min(rect.width(), rect.height());
            QPainterPath path;
            path.addEllipse(aligned(QSizeF(side, side), rect, Qt::AlignCenter));
            painter->fillPath(path, fill);
            return;
        }
        painter->fillPath(RoundedShape::rect(rect, radius(rect)), fill);
    }

private:
    double radius(const QRectF& rect) const
    {
        // Half the shorter side gives full round ends: a bar of 40 by 6 gets a radius of 3. It is
        // worked out from the final rectangle, since a capsule does not know its size earlier.
        return m_shape == Shape::capsule ? std::min(rect.width(), rect.height()) / 2 : m_radius;
    }

    Shape m_shape;
    QBrush m_fill;
    QString m_name;
    double m_radius;
    bool m_square;
};

// A flexible space along a stack's axis, at least 4 points long.
class SpacerNode final : public Node {
public:
    explicit SpacerNode(Qt::Orientation axis)
        : m_axis(axis)
    { }

    QSizeF fit(QSizeF offer) const override
    {
        const double along = m_axis == Qt::Horizontal ? offer.width() : offer.height();
        // The minimum is also the answer to an offer of 0, which is how a stack learns how much to
        // keep back for the space. Across the axis the answer is 0, so a space does not make its
        // stack thicker.
        const double length = std::isinf(along) ? unlimited : std::max(along, MockLengths::spacerMinimum);
        return m_axis == Qt::Horizontal ? QSizeF(length, 0) : QSizeF(0, length);
    }

    void draw(QPainter*, const QRectF&, QSizeF, Parts&) const override { }

private:
    Qt::Orientation m_axis;
};

// Children side by side (horizontal) or one above the other (vertical). Each child is offered an
// equal share of the room left, the least flexible first and higher priorities before lower ones,
// so texts give way before rigid parts and spaces take what remains.
class StackNode final : public Node {
public:
    // The alignment works only across the axis; along it, children are packed one after another
    // with the spacing between them. Children must not be null, as measuring and drawing both call
    // straight into them.
    StackNode(Qt::Orientation axis, double spacing, Qt::Alignment alignment, QList<NodePtr> children)
        : m_axis(axis)
        , m_spacing(spacing)
        , m_alignment(alignment)
        , m_children(std::move(children))
    { }

    QSizeF fit(QSizeF offer) const override
    {
        QSizeF size;
        for (const QSizeF& child : arrange(offer)) {
            if (m_axis == Qt::Horizontal)
                size = QSizeF(size.width() + child.width(), std::max(size.height(), child.height()));
            else
                size = QSizeF(std::max(size.width(), child.width()), size.height() + child.height());
        }
        // Gaps lie only between children, so three children at a spacing of 8 have 16 in gaps. The
        // lower bound keeps an empty stack from counting a gap of negative length.
        const double gaps = m_spacing * std::max<qsizetype>(0, m_children.size() - 1);
        return m_axis == Qt::Horizontal ? QSizeF(size.width() + gaps, size.height())
                                        : QSizeF(size.width(), size.height() + gaps);
    }

    void draw(QPainter* painter, const QRectF& rect, QSizeF offer, Parts& parts) const override
    {
        // The children take the sizes they took when the stack was measured.
        QList<QSizeF> offers;
        // The offer is arranged again rather than the rectangle: the rectangle is the size already
        // taken, and dividing it afresh could squeeze a child that had fitted. Each child is
        // handed the very offer it was measured with, so nested stacks repeat their own division
        // in the same way.
        const QList<QSizeF> sizes = arrange(offer, &offers);
        double at = m_axis == Qt::Horizontal ? rect.left() : rect.top();
        for (qsizetype i = 0; i < m_children.size(); ++i) {
            const QSizeF s = sizes[i];
            QRectF slot;
            // The slot is exactly as long as the child along the axis and as thick as the whole
            // stack across it, so only the cross-axis part of the alignment can move the child.
            if (m_axis == Qt::Horizontal)
                slot = aligned(
                    s, QRectF(at, rect.top(), s.width(), rect.height()), m_alignment | Qt::AlignHCenter);
            else
                slot = aligned(
                    s, QRectF(rect.left(), at, rect.width(), s.height()), m_alignment | Qt::AlignVCenter);
            m_children[i]->draw(painter, slot, offers[i], parts);
            // Positions advance in the order the children were listed, whatever order they were
            // measured in.
            at += (m_axis == Qt::Horizontal ? s.width() : s.height()) + m_spacing;
        }
    }

private:
    double along(QSizeF size) const { return m_axis == Qt::Horizontal ? size.width() : size.height(); }

    // Replaces the length along the axis and leaves the length across it as offered.
    QSizeF offering(double length, QSizeF offer) const
    {
        return m_axis == Qt::Horizontal ? QSizeF(length, offer.height()) : QSizeF(offer.width(), length);
    }

    // The size each child takes, and the offer it took it at.
    QList<QSizeF> arrange(QSizeF offer, QList<QSizeF>* offers = nullptr) const
    {
        const qsizetype n = m_children.size();
        QList<QSizeF> sizes(n);
        // Sizes the list and presets every entry to the stack's own offer. For unlimited room that
        // is already the final value; otherwise each entry is overwritten when its child is
        // served.
        if (offers)
            offers->fill(offer, n);
        const double room = along(offer);
        // Unlimited room cannot be divided into shares, so each child is simply asked what it
        // takes without a limit.
        if (std::isinf(room)) {
            for (qsizetype i = 0; i < n; ++i)
                sizes[i] = m_children[i]->fit(offer);
            return sizes;
        }
        std::vector<double> least(n);
        std::vector<double> flexibility(n);
        for (qsizetype i = 0; i < n; ++i) {
            // Two probes show how far a child can give: the answer to 0 is its least length, and
            // what it gains when unlimited is its flexibility. A symbol of 20 has 20 and 0, a text
            // 60 wide has 0 and 60. A nested stack repeats this for its own children at each
            // probe, so the cost multiplies with depth.
            least[i] = along(m_children[i]->fit(offering(0, offer)));
            flexibility[i] = along(m_children[i]->fit(offering(infinity, offer))) - least[i];
        }
        std::vector<qsizetype> order(n);
        for (qsizetype i = 0; i < n; ++i)
            order[i] = i;
        // Children that tie in priority and flexibility keep their listed order, so the result is
        // the same on every pass. That matters because draw() arranges again and must arrive at
        // the sizes that were measured.
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            if (m_children[a]->priority != m_children[b]->priority)
                return m_children[a]->priority > m_children[b]->priority;
            return flexibility[a] < flexibility[b];
        });
        // Take room 100 and spacing 8 for a text 60 wide, a space of at least 4 and a symbol of
        // 20. After the gaps 84 is left. The symbol is offered (84 - 4) / 2 = 40 and takes 20; the
        // text is offered 64 - 4 = 60 and takes it all; the space gets the last 4.
        double left = room - m_spacing * std::max<qsizetype>(0, n - 1);
        // Room the children of lower priority need at least is kept for them.
        for (qsizetype k = 0; k < n; ++k) {
            const qsizetype i = order[k];
            const int priority = m_children[i]->priority;
            double reserved = 0;
            qsizetype sameLeft = 0;
            // The order is sorted by priority, so nothing from k on ranks higher: the rest is
            // either lower, and has its least length kept back, or equal, and shares. Child k
            // counts itself, so the divisor below is at least 1.
            for (qsizetype j = k; j < n; ++j) {
                if (m_children[order[j]]->priority < priority)
                    reserved += least[order[j]];
                else
                    ++sameLeft;
            }
            // Rigid children may take more than the room there is and drive `left` below zero;
            // those that follow are then offered 0 and not a negative length.
            const double share = std::max(0.0, (left - reserved) / double(sameLeft));
            sizes[i] = m_children[i]->fit(offering(share, offer));
            if (offers)
                (*offers)[i] = offering(share, offer);
            // What counts is the length taken, not the share offered. A child that needs less
            // leaves the difference to those after it, which is why the rigid ones go first.
            left -= along(sizes[i]);
        }
        return sizes;
    }

    Qt::Orientation m_axis;
    double m_spacing;
    Qt::Alignment m_alignment;
    QList<NodePtr> m_children;
};

// A frame around a child: fixed lengths where given; an unlimited most length where `fills`, which
// takes the whole room offered; otherwise the child's own. The child sits in it by the alignment.
class FrameNode final : public Node {
public:
    struct Lengths {
        std::optional<double> width;
        std::optional<double> height;
        bool fillsWidth = false;
        bool fillsHeight = false;
    };

    FrameNode(NodePtr child, Lengths lengths, Qt::Alignment alignment = Qt::AlignCenter, QString name = {})
        : m_child(std::move(child))
        , m_lengths(lengths)
        , m_alignment(alignment)
        , m_name(std::move(name))
    { }

    QSizeF fit(QSizeF offer) const override
    {
        const QSizeF child = m_child->fit(childOffer(offer));
        double w = m_lengths.width.value_or(child.width());
        double h = m_lengths.height.value_or(child.height());
        // Filling overrides both a fixed length and the child's own, but only for a finite offer.
        // Around a child 50 wide, an offer of 120 gives 120, an offer of 0 gives 0, and an
        // unlimited one gives 50. In a stack such a frame is therefore about as flexible as its
        // content, unlike a bare shape.
        if (m_lengths.fillsWidth && !std::isinf(offer.width()))
            w = offer.width();
        if (m_lengths.fillsHeight && !std::isinf(offer.height()))
            h = offer.height();
        return QSizeF(w, h);
    }

    void draw(QPainter* painter, const QRectF& rect, QSizeF offer, Parts& parts) const override
    {
        // The part is the frame's rectangle, not that of the child inside it, which may be
        // smaller.
        if (!m_name.isEmpty())
            parts << Part {m_name, rect, {}, 0, {}};
        const QSizeF child = m_child->fit(childOffer(offer));
        m_child->draw(painter, aligned(child, rect, m_alignment), childOffer(offer), parts);
    }

private:
    QSizeF childOffer(QSizeF offer) const
    {
        // A fixed length replaces the offer, so a shape in the frame fills exactly that length.
        // With only a height given, a bar is still offered the full width and stretches along it.
        return QSizeF(m_lengths.width.value_or(offer.width()), m_lengths.height.value_or(offer.height()));
    }

    NodePtr m_child;
    Lengths m_lengths;
    Qt::Alignment m_alignment;
    QString m_name;
};

// A child with another drawn behind it (or over it), in the child's own rectangle.
class LayeredNode final : public Node {
public:
    LayeredNode(NodePtr child, NodePtr layer, bool behind, Qt::Alignment alignment = Qt::AlignCenter)
        : m_child(std::move(child))
        , m_layer(std::move(layer))
        , m_behind(behind)
        , m_alignment(alignment)
    { }

    // Only the child decides the size, so adding a background or an overlay does not move anything
    // around it.
    QSizeF fit(QSizeF offer) const override { return m_child->fit(offer); }

    void draw(QPainter* painter, const QRectF& rect, QSizeF offer, Parts& parts) const override
    {
        // The layer is offered the child's finished rectangle. A shape fills it completely and
        // becomes a background, while a symbol or a framed bar keeps its own size and is placed by
        // the alignment.
        const QRectF layer = aligned(m_layer->fit(rect.size()), rect, m_alignment);
        // A layer behind must be painted first or it would cover the child. The list of parts
        // follows the same order.
        if (m_behind)
            m_layer->draw(painter, layer, rect.size(), parts);
        m_child->draw(painter, rect, offer, parts);
        if (!m_behind)
            m_layer->draw(painter, layer, rect.size(), parts);
    }

private:
    NodePtr m_child;
    NodePtr m_layer;
    bool m_behind;
    Qt::Alignment m_alignment;
};

// A child inside padding.
class PaddingNode final : public Node {
public:
    PaddingNode(NodePtr child, QMarginsF padding)
        : m_child(std::move(child))
        , m_padding(padding)
    { }

    QSizeF fit(QSizeF offer) const override
    {
        // Taking the margins off an unlimited length leaves it unlimited, so the child still sees
        // "no limit" where its parent did.
        const QSizeF inner = m_child->fit(QSizeF(offer.width() - m_padding.left() - m_padding.right(),
            offer.height() - m_padding.top() - m_padding.bottom()));
        return inner.grownBy(m_padding);
    }

    void draw(QPainter* painter, const QRectF& rect, QSizeF offer, Parts& parts) const override
    {
        const QRectF inner = rect.marginsRemoved(m_padding);
        // Records the area inside the margins, not the child's own rectangle, and does so before
        // the child's parts.
        parts << Part {QStringLiteral("content"), inner, {}, 0, {}};
        const QSizeF innerOffer = offer.shrunkBy(m_padding);
        m_child->draw(painter, aligned(m_child->fit(innerOffer), inner, Qt::AlignCenter), innerOffer, parts);
    }

private:
    NodePtr m_child;
    QMarginsF m_padding;
};

// ---- Building blocks ------------------------------------------------------------------------------

// Frames of unlimited most width, and of unlimited most width and height.
const FrameNode::Lengths fillWidth {std::nullopt, std::nullopt, true, false};
const FrameNode::Lengths fillBoth {std::nullopt, std::nullopt, true, true};

// Linux's sans-serif fonts run wider than the system font the samples were made for: every sample
// text may shrink to 70 % before it is cut, as the Dock's own texts may.
NodePtr text(QString text, QFont font, QColor color = primary(), int lines = 1,
    Qt::Alignment alignment = Qt::AlignLeft, double minimumScale = WidgetReadout::minimumScale)
{
    return std::make_shared<TextNode>(
        std::move(text), std::move(font), std::move(color), lines, alignment, minimumScale);
}

NodePtr symbol(QString name, double pixels, QColor color = primary())
{
    return std::make_shared<SymbolNode>(std::move(name), pixels, std::move(color));
}

NodePtr shape(ShapeNode::Shape kind, QBrush fill, QString name = {}, double radius = 0)
{
    return std::make_shared<ShapeNode>(kind, std::move(fill), std::move(name), radius);
}

NodePtr hstack(double spacing, QList<NodePtr> children, Qt::Alignment alignment = Qt::AlignVCenter)
{
    return std::make_shared<StackNode>(Qt::Horizontal, spacing, alignment, std::move(children));
}

NodePtr vstack(double spacing, Qt::Alignment alignment, QList<NodePtr> children)
{
    return std::make_shared<StackNode>(Qt::Vertical, spacing, alignment, std::move(children));
}

NodePtr spacer(Qt::Orientation axis = Qt::Horizontal)
{
    // A space takes what the other parts leave, never room a text would need.
    auto space = std::make_shared<SpacerNode>(axis);
    // At -1 a space is served after its neighbours of priority 0, with no more than its minimum
    // kept back for it while they take their shares.
    space->priority = -1;
    return space;
}

NodePtr frame(
    NodePtr child, FrameNode::Lengths lengths, Qt::Alignment alignment = Qt::AlignCenter, QString name = {})
{
    return std::make_shared<FrameNode>(std::move(child), lengths, alignment, std::move(name));
}

NodePtr behind(NodePtr child, NodePtr background)
{
    return std::make_shared<LayeredNode>(std::move(child), std::move(background), true);
}

NodePtr over(NodePtr child, NodePtr overlay, Qt::Alignment alignment = Qt::AlignCenter)
{
    return std::make_shared<LayeredNode>(std::move(child), std::move(overlay), false, alignment);
}

NodePtr withPriority(NodePtr node, int priority)
{
    // Changes the node itself and returns the same pointer. A stack reads the priority of its
    // direct children only, and a wrapper made by frame(), behind() or over() starts again at 0,
    // so the priority has to be set on the outermost node.
    node->priority = priority;
    return node;
}

// A dot of the given colour, `side` across, centred in the height of its row.
NodePtr dot(QColor color, double side)
{
    return frame(shape(ShapeNode::Shape::circle, color), {side, side});
}

QBrush pinkGradient()
{
    // The standard gradient of a colour: a little lighter at the top, the colour itself at the bottom.
    const QColor pink = SystemColors::pink();
    // These end points are only placeholders for the stops, as ShapeNode lays the gradient over
    // its own rectangle when it draws.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setColorAt(0, pink.lighter(118));
    gradient.setColorAt(1, pink);
    return QBrush(gradient);
}

// The pieces and layouts, all lengths shares of h.
struct Mock {
    // Set from the preview's stored height, not from the widget's current size, so resizing the
    // widget gives the parts more or less room but does not scale them.
    double h;

    NodePtr dateTile() const
    {
        // The frame has a fixed size and so offers the texts its own width, whatever the card
        // gives. At h = 50 the tile is 34 by 35 with a corner radius of 6.
        NodePtr stack = vstack(0, Qt::AlignHCenter,
            {text(Text::localized("MON"), font(0.17 * h, QFont::Bold), SystemColors::red()),
                text(QStringLiteral("5"), font(0.38 * h, QFont::Medium))});
        return behind(frame(stack, {0.68 * h, 0.7 * h}, Qt::AlignCenter, QStringLiteral("dateTile")),
            shape(ShapeNode::Shape::rounded, primaryAt(0.08), {}, 0.12 * h));
    }

    NodePtr eventName(const char* key) const
    {
        // Takes the untranslated key and localizes it here, whereas the agenda rows below expect a
        // title that is already translated.
        return hstack(0.08 * h,
            {frame(shape(ShapeNode::Shape::rounded, SystemColors::orange(), QStringLiteral("eventSquare"),
                       MockLengths::eventSquareRadius),
                 {0.1 * h, 0.1 * h}),
                text(Text::localized(key), font(0.24 * h, QFont::DemiBold))});
    }

    NodePtr agendaRow(const QString& title, const QString& time, QColor color) const
    {
        // The space takes what title and time leave over and so pushes the time to the right end
        // of the row.
        return hstack(0.08 * h,
            {frame(dot(color, 0.09 * h), {0.09 * h, std::nullopt}),
                text(title, font(0.18 * h, QFont::DemiBold)), spacer(),
                text(time, monospaced(0.17 * h), secondary())});
    }

    NodePtr reminderCount(Qt::Alignment alignment) const
    {
        // The alignment decides how the label sits under the icon and number: the row layouts pass
        // left, the column layouts centre.
        return vstack(0, alignment,
            {hstack(0.08 * h,
                 {std::make_shared<SymbolNode>(QStringLiteral("list.bullet.circle.fill"), 0.3 * h,
                      QColor(Qt::white), SystemColors::blue()),
                     text(QStringLiteral("3"), font(0.36 * h, QFont::DemiBold))}),
                text(Text::localized("Personal"), font(0.18 * h, QFont::Medium), secondary())});
    }

    QList<NodePtr> trackCaption(Qt::Alignment alignment = Qt::AlignLeft, double minimumScale = 1) const
    {
        // Returned as a plain list so that a caller can hand it straight to a stack as its
        // children. With the default scale of 1 these texts keep their size and are cut with an
        // ellipsis; the column player passes a smaller scale.
        return {text(WidgetMockPreview::trackTitle, font(0.24 * h, QFont::DemiBold), primary(), 1, alignment,
                    minimumScale),
            text(WidgetMockPreview::trackArtist, font(0.18 * h, QFont::Medium), secondary(), 1, alignment,
                minimumScale)};
    }

    NodePtr meetingBadge() const
    {
        // The circle is layered behind the framed symbol and so takes the frame's size, not the
        // glyph's: at h = 50, a circle of 26 around a symbol of 10.
        return behind(frame(symbol(QStringLiteral("video.fill"), 0.2 * h), {0.52 * h, 0.52 * h},
                          Qt::AlignCenter, QStringLiteral("badge")),
            shape(ShapeNode::Shape::circle, primaryAt(0.12)));
    }

    NodePtr artwork(NodePtr shapeNode, double symbolPixels) const
    {
        // The note is an overlay and leaves the size to the given node, so it works for the fixed
        // tile of the row as well as for the artwork of the column, whose size is only known when
        // it is laid out.
        return over(shapeNode, symbol(QStringLiteral("music.note"), symbolPixels, Qt::white));
    }

    NodePtr row(MockLayout layout) const
    {
        switch (layout) {
        case MockLayout::dateOnly:
            return dateTile();
        case MockLayout::nextEvent:
            // The badge is rigid and is served first, the texts share what it leaves, and the
            // space moves the badge to the far end.
            return hstack(defaultSpacing,
                {vstack(0, Qt::AlignLeft,
                     {eventName("Design review"),
                         text(QStringLiteral("10:30"), monospaced(0.36 * h, QFont::DemiBold))}),
                    spacer(), meetingBadge()});
        case MockLayout::dateAndAgenda:
            return hstack(0.18 * h,
                {dateTile(),
                    vstack(0.02 * h, Qt::AlignLeft,
                        {agendaRow(Text::localized("Design review"), QStringLiteral("10:30"),
                             SystemColors::orange()),
                            agendaRow(Text::localized(WidgetMockPreview::lunchEvent), QStringLiteral("12:00"),
                                SystemColors::green()),
                            agendaRow(Text::localized("Team catch-up"), QStringLiteral("14:00"),
                                SystemColors::blue())})});
        case MockLayout::dateAndNextEvent:
            // Priority 1 lets the event's texts choose before the tile and the badge, whose least
            // widths are kept back. At h = 50 and a room of 200, the three gaps take 27 and tile,
            // badge and space need 34 + 26 + 4 = 64, so the texts are offered 109.
            return hstack(0.18 * h,
                {dateTile(),
                    withPriority(vstack(0, Qt::AlignLeft,
                                     {eventName("Design review"),
                                         text(QStringLiteral("10:30"), monospaced(0.18 * h, QFont::Medium),
                                             secondary())}),
                        1),
                    spacer(), meetingBadge()});
        case MockLayout::countOnly:
            return reminderCount(Qt::AlignLeft);
        case MockLayout::nextReminder:
            // The filling frame takes its whole share and holds the title at its left edge, so the
            // title starts right beside the count however wide the card is.
            return hstack(0.18 * h,
                {reminderCount(Qt::AlignLeft),
                    frame(text(Text::localized("Plan the weekend"), font(0.24 * h, QFont::DemiBold),
                              primary(), 2),
                        fillWidth, Qt::AlignLeft | Qt::AlignVCenter)});
        case MockLayout::list: {
            const QFont listFont = font(0.18 * h, QFont::Medium);
            return hstack(0.2 * h,
                {reminderCount(Qt::AlignLeft),
                    frame(vstack(0, Qt::AlignLeft,
                              {text(Text::localized("Plan the weekend"), listFont),
                                  text(Text::localized("Pick up groceries"), listFont),
                                  text(Text::localized("Book an appointment"), listFont)}),
                        fillWidth, Qt::AlignLeft | Qt::AlignVCenter)});
        }
        case MockLayout::mini:
            return symbol(QStringLiteral("play.fill"), 0.4 * h);
        case MockLayout::fullPlayer: {
            const QFont timeFont = monospaced(0.15 * h);
            // The artwork has a fixed size and the column beside it takes the rest. In the time
            // row the capsule is far more flexible than the two times, so it is served last and
            // stretches over exactly what they leave.
            return hstack(0.16 * h,
                {artwork(frame(shape(ShapeNode::Shape::rounded, pinkGradient(), QStringLiteral("artwork"),
                                   0.12 * h),
                             {0.72 * h, 0.72 * h}),
                     // The note takes the font it inherits: the body's, the system's standard size.
                     13),
                    vstack(0.04 * h, Qt::AlignLeft,
                        {hstack(defaultSpacing,
                             {vstack(0, Qt::AlignLeft, trackCaption()), spacer(),
                                 hstack(0.14 * h,
                                     {symbol(QStringLiteral("backward.fill"), 0.2 * h),
                                         symbol(QStringLiteral("play.fill"), 0.2 * h),
                                         symbol(QStringLiteral("forward.fill"), 0.2 * h)})}),
                            hstack(MockLengths::timeRowSpacing,
                                {text(QStringLiteral("0:00"), timeFont, secondary()),
                                    frame(shape(ShapeNode::Shape::capsule, primaryAt(0.25),
                                              QStringLiteral("progress")),
                                        {std::nullopt, MockLengths::rowProgressHeight}),
                                    text(QStringLiteral("5:06"), timeFont, secondary())})})});
        }
        }
        // Reached only by a value that none of the cases handles; the frame around the content
        // calls into its child, so something other than null has to come back.
        return dateTile();
    }

    NodePtr columnEvent(const char* key) const
    {
        return text(Text::localized(key), font(0.24 * h, QFont::DemiBold), primary(), 2, Qt::AlignHCenter);
    }

    NodePtr columnTime(const QString& time, QColor color) const
    {
        return hstack(0.06 * h,
            {frame(dot(color, 0.09 * h), {0.09 * h, std::nullopt}),
                text(time, monospaced(0.18 * h, QFont::Medium), secondary())});
    }

    NodePtr columnAgendaRow(const QString& title, const QString& time, QColor color) const
    {
        // A column is narrow: a title takes a second line rather than being cut.
        return vstack(0, Qt::AlignLeft,
            {text(title, font(0.21 * h, QFont::Medium), primary(), 2), columnTime(time, color)});
    }

    NodePtr reminderRow(const char* key) const
    {
        const QFont titleFont = font(0.18 * h, QFont::Medium);
        // The circle sits on the first line of the title.
        return hstack(0.07 * h,
            {frame(symbol(QStringLiteral("circle"), 0.19 * h, SystemColors::blue()),
                 {std::nullopt, QFontMetricsF(titleFont).height()}),
                text(Text::localized(key), titleFont, primary(), 2)},
            Qt::AlignTop);
    }

    NodePtr column(MockLayout layout) const
    {
        switch (layout) {
        case MockLayout::dateOnly:
            return dateTile();
        case MockLayout::nextEvent:
            return vstack(0.04 * h, Qt::AlignHCenter,
                {frame(shape(ShapeNode::Shape::capsule, SystemColors::orange(), QStringLiteral("bar")),
                     {0.3 * h, 0.06 * h}),
                    columnEvent("Design review"),
                    text(QStringLiteral("10:30"), monospaced(0.36 * h, QFont::DemiBold))});
        case MockLayout::dateAndAgenda:
            // The outer frame fills the card and pins the stack to its top, where the other column
            // layouts are centred in the height. The inner frame fills the width, so the agenda
            // rows start at the left while the date tile stays in the middle.
            return frame(vstack(0.1 * h, Qt::AlignHCenter,
                             {dateTile(),
                                 frame(vstack(0.07 * h, Qt::AlignLeft,
                                           {columnAgendaRow(Text::localized("Design review"),
                                                QStringLiteral("10:30"), SystemColors::orange()),
                                               columnAgendaRow(Text::localized(WidgetMockPreview::lunchEvent),
                                                   QStringLiteral("12:00"), SystemColors::green()),
                                               columnAgendaRow(Text::localized("Team catch-up"),
                                                   QStringLiteral("14:00"), SystemColors::blue())}),
                                     fillWidth, Qt::AlignLeft | Qt::AlignVCenter)}),
                fillBoth, Qt::AlignTop | Qt::AlignHCenter);
        case MockLayout::dateAndNextEvent:
            return vstack(0.1 * h, Qt::AlignHCenter,
                {dateTile(),
                    vstack(0.04 * h, Qt::AlignHCenter,
                        {columnEvent("Design review"),
                            columnTime(QStringLiteral("10:30"), SystemColors::orange())})});
        case MockLayout::countOnly:
            return reminderCount(Qt::AlignHCenter);
        case MockLayout::nextReminder:
            return vstack(0.1 * h, Qt::AlignHCenter,
                {reminderCount(Qt::AlignHCenter),
                    text(Text::localized("Plan the weekend"), font(0.21 * h, QFont::DemiBold), primary(), 3,
                        Qt::AlignHCenter)});
        case MockLayout::list:
            return vstack(0.1 * h, Qt::AlignHCenter,
                {reminderCount(Qt::AlignHCenter),
                    frame(vstack(0.02 * h, Qt::AlignLeft,
                              {reminderRow("Plan the weekend"), reminderRow("Pick up groceries")}),
                        fillWidth, Qt::AlignLeft | Qt::AlignVCenter)});
        case MockLayout::mini:
            return symbol(QStringLiteral("play.fill"), 0.34 * h);
        case MockLayout::fullPlayer: {
            const double barHeight = MockLengths::columnProgressHeight(h);
            // Built directly because shape() has no argument for a square. Caption, controls and
            // bar do not stretch in height, so the stack serves them first and the artwork gets
            // what is left, up to the column's width: with 60 of width and 45 of height remaining
            // it becomes 45 by 45.
            NodePtr art = std::make_shared<ShapeNode>(
                ShapeNode::Shape::rounded, pinkGradient(), QStringLiteral("artwork"), 0.14 * h, true);
            NodePtr track
                = frame(shape(ShapeNode::Shape::capsule, primaryAt(0.15), QStringLiteral("progress")),
                    {std::nullopt, barHeight});
            // The fill's length is a share of h, not of the track: at h = 50 it is 15 long, laid
            // over the left end of the track whatever the track's width.
            NodePtr fill
                = frame(shape(ShapeNode::Shape::capsule, primaryAt(0.7), QStringLiteral("progressFill")),
                    {0.3 * h, barHeight});
            return vstack(0.08 * h, Qt::AlignHCenter,
                {artwork(art, 0.4 * h),
                    vstack(0, Qt::AlignHCenter, trackCaption(Qt::AlignHCenter, trackCaptionMinimumScale)),
                    frame(hstack(0.12 * h,
                              {symbol(QStringLiteral("backward.fill"), 0.16 * h),
                                  symbol(QStringLiteral("play.fill"), 0.22 * h),
                                  symbol(QStringLiteral("forward.fill"), 0.16 * h)}),
                        {std::nullopt, 0.34 * h}),
                    over(withPriority(track, 0), fill, Qt::AlignLeft | Qt::AlignVCenter)});
        }
        }
        return dateTile();
    }
};

// Draws the rendering above the card.
class Canvas final : public QWidget {
public:
    // The callback draws state that belongs to the parent, so the canvas must not outlive it;
    // being the parent's child widget ties the two lifetimes together.
    Canvas(std::function<void(QPainter&)> paint, QWidget* parent)
        : QWidget(parent)
        , m_paint(std::move(paint))
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // The canvas covers the whole preview, so without this it would take the clicks and drags
        // meant for the widgets beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_paint(painter);
    }

private:
    std::function<void(QPainter&)> m_paint;
};

} // namespace

WidgetMockPreview::WidgetMockPreview(
    WidgetKind kind, WidgetStyle style, qreal height, bool isVertical, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_style(std::move(style))
    , m_height(height)
    , m_isVertical(isVertical)
    , m_card(new WidgetCard(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Created after the card, because sibling widgets stack in the order they are made and the
    // contents have to lie on top of the card's background.
    m_canvas = new Canvas(
        [this](QPainter& painter) {
            // Drawing needs a list to note its parts in, but this one is thrown away; parts()
            // fills its own, so painting leaves the cache alone.
            Parts drawn;
            if (m_root)
                m_root->draw(&painter, QRectF(rect()), QSizeF(size()), drawn);
        },
        this);
    // Must come after the canvas is made, since rebuild() asks the canvas to repaint.
    rebuild();
    // The parts hold the colours of the appearance they were made in.
    onAppearanceChange(this, [this] { rebuild(); });
}

WidgetMockPreview::~WidgetMockPreview() = default;

void WidgetMockPreview::setVertical(bool isVertical)
{
    // An unchanged orientation keeps the tree and the cached parts, so callers may set it
    // repeatedly at no cost.
    if (isVertical == m_isVertical)
        return;
    m_isVertical = isVertical;
    rebuild();
}

void WidgetMockPreview::rebuild()
{
    // Only needed while the tree is being built: the nodes copy their lengths, colours and texts
    // and keep no link to it.
    const Mock mock {m_height};
    NodePtr content = m_isVertical ? mock.column(layout()) : mock.row(layout());
    // The filling frame claims all the room inside the padding, so a layout smaller than the card
    // is centred in it rather than shrinking the whole.
    m_root = std::make_shared<PaddingNode>(
        frame(content, fillBoth, Qt::AlignCenter), MockLengths::padding(m_height, m_isVertical));
    // The size may be the same as before, so the size test in parts() would not notice the new
    // tree; the flag has to be cleared here.
    m_partsValid = false;
    m_canvas->update();
}

const QList<WidgetMockPreview::Part>& WidgetMockPreview::parts() const
{
    // The size is compared as well as the flag because Qt holds back the resize event of a hidden
    // widget, so the size can change before resizeEvent() clears the flag. The reference returned
    // points at the cache, whose contents change with the next refill.
    if (!m_partsValid || m_partsSize != size()) {
        m_parts.clear();
        // Uses the same rectangle and offer as the canvas does when painting, which is what makes
        // the recorded rectangles match the picture.
        m_root->draw(nullptr, QRectF(rect()), QSizeF(size()), m_parts);
        m_partsValid = true;
        m_partsSize = size();
    }
    return m_parts;
}

WidgetMockPreview::Part WidgetMockPreview::part(const QString& name) const
{
    // The first match in drawing order wins when a name occurs twice, and an unknown name gives an
    // empty part, not an error.
    for (const Part& p : parts())
        if (p.name == name)
            return p;
    return {};
}

void WidgetMockPreview::resizeEvent(QResizeEvent*)
{
    // Card and canvas both cover the whole preview, so positions on the canvas are also positions
    // in this widget and the recorded parts need no conversion. The tree is kept, because the room
    // is divided afresh at each draw.
    m_card->setGeometry(rect());
    m_canvas->setGeometry(rect());
    m_partsValid = false;
}

} // namespace pelvane
