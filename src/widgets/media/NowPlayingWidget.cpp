/*
 * Draws a Dock tile for the playing track and turns clicks on its parts into player commands or a
 * popout. The service's changed signal leads to refresh(), which starts the blend to another
 * track, sets the play symbol, the timeline and the tooltip, reports whether the tile is
 * collapsed, and asks for a repaint. state() is the one source of what is shown; layout() picks an
 * arrangement from it, and geometry() turns that into rectangles. Painting, hit testing and the
 * idle texts take their boxes from geometry(), so they agree without stored positions. refresh()
 * must picture the old tile before it stores the new state.
 */
#include "widgets/media/NowPlayingWidget.h"

#include "core/Texts.h"
#include "core/media/PlaybackTime.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "widgets/kit/Accessibility.h"
#include "widgets/kit/KeyedCrossFade.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SymbolTransition.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/media/NowPlayingOptions.h"
#include "widgets/media/NowPlayingService.h"
#include "widgets/popout/WidgetPopoutController.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// Shared by drawLine(), the fitted idle texts in geometry() and drawnIdleLines(); a different
// value in one of them would make the reported lines differ from the painted ones.
constexpr qreal minimumScale = 0.7;

// Replaces the colour's alpha rather than multiplying it, so a colour that is already translucent
// ends up at exactly `alpha`.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// A one-line text in `font`, shrunk down to 70 % and then cut with an ellipsis to fit `width`.
void drawLine(QPainter& painter, const QRectF& box, QFont font, const QString& text, const QColor& color,
    Qt::Alignment alignment)
{
    // Shrinking comes before cutting: the ellipsis is measured with the shrunk font, so letters
    // are lost only when the text is too wide even at the smallest scale.
    font = SystemFont::shrunkToFit(font, text, box.width(), minimumScale);
    painter.setFont(font);
    painter.setPen(color);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width());
    painter.drawText(box, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}

// Ascent plus descent, without the leading between lines; stacked boxes therefore touch unless a
// spacing is added.
qreal lineHeight(const QFont& font)
{
    return QFontMetricsF(font).height();
}

} // namespace

// Worked out anew on each call of geometry(). Boxes that the current layout does not use stay
// empty, which callers rely on as meaning "not there".
struct NowPlayingWidget::Geometry {
    Layout layout = Layout::empty;
    qreal h = 0;
    QRectF cover;
    QRectF title;
    QRectF artist; // empty when there is no artist line
    QRectF previous, playPause, next;
    qreal previousSize = 0, playSize = 0, nextSize = 0;
    QRectF elapsedText, track, totalText; // the full layout's progress row
    QRectF bar; // the column layout's progress bar
    QRectF glyph; // the mini glyph, or the empty layout's glyph tile
    QRectF emptyTitle, emptySubtitle;
    // The empty layout's texts on a side Dock, as fitted to the column.
    WidgetReadout::Fitted emptyTitleText, emptySubtitleText;
    QRectF progressArea; // what the one-second tick redraws
};

// The service is looked up once, here, and may be null, so each use checks it. refresh() comes
// last because it needs the fade, the play symbol and the card to exist.
NowPlayingWidget::NowPlayingWidget(WidgetContext context, QWidget* parent)
    : WidgetView(std::move(context), parent)
    , m_service(NowPlayingService::shared())
    , m_viewing(
          *this,
          [this] {
              if (m_service)
                  m_service->start();
          },
          [this] {
              if (m_service)
                  m_service->stop();
          })
    , m_timeline(*this, this->context().model, std::chrono::seconds(1), [this] { update(); })
    , m_fade(new KeyedCrossFade(contentSpring, *this, {}))
    , m_playSymbol(new SymbolTransition(QStringLiteral("play.fill"), *this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(false);
    auto* card = new WidgetCard(this);
    // The card covers the whole tile, so without this it would take the presses meant for the
    // cover and the buttons.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    card->lower();
    // refresh() and event() find the card by this name; no member points to it.
    card->setObjectName(QStringLiteral("card"));
    if (m_service)
        connect(m_service, &NowPlayingService::changed, this, &NowPlayingWidget::refresh);
    // While the symbol changes, only its button is redrawn, rounded out to whole pixels and 2 px
    // wider on each side. In the mini layout the button is the whole tile.
    connect(m_playSymbol, &SymbolTransition::changed, this,
        [this] { update(partRect(Part::playPause).toAlignedRect().adjusted(-2, -2, 2, 2)); });
    // Passed as a function, so the text is put together from the state at the time it is asked
    // for.
    Accessibility::setShownText(this, [this] { return spokenText(); });
    refresh();
}

NowPlayingWidget::~NowPlayingWidget()
{
    // The swap ends as the view hides while it goes; nothing of this tile is left to repaint then.
    m_playSymbol->disconnect(this);
}

// Everything drawn or measured goes through here. While m_picturingDrawn is set it gives the state
// of the last refresh, so the same painting code can picture the former track.
std::optional<PlaybackState> NowPlayingWidget::state() const
{
    if (m_picturingDrawn)
        return m_drawn;
    return m_service ? m_service->state(NowPlayingOptions::source(context())) : std::nullopt;
}

// True when any player refuses access, not only the one this tile is set to show.
bool NowPlayingWidget::isDenied() const
{
    return m_service && !m_service->deniedPlayers().isEmpty();
}

// The order of the tests matters. Hiding while idle wins over the style, so a mini tile with that
// option disappears too; without it, an idle mini tile stays mini and shows a dimmed glyph instead
// of the empty layout.
NowPlayingWidget::Layout NowPlayingWidget::layout() const
{
    const auto shown = state();
    if (!shown && NowPlayingOptions::hidesIdle(context()))
        return Layout::hidden;
    if (context().style.id == u"mini")
        return Layout::mini;
    if (!shown)
        return Layout::empty;
    return isHorizontal(context().edge) ? Layout::full : Layout::column;
}

double NowPlayingWidget::elapsed(const PlaybackState& state) const
{
    // Read when drawn, which the timeline does every second while the track plays.
    return state.elapsed(m_service ? m_service->now() : m_timeline.date());
}

// The filled share of the bar, from 0 to 1: 90 s of a 200 s track give 0.45. A missing track or a
// duration of 0 or less gives 0, which also avoids dividing by zero, and the clamp keeps a
// position past the end inside the bar.
double NowPlayingWidget::progressFraction() const
{
    const auto shown = state();
    if (!shown || !(shown->duration > 0))
        return 0;
    return std::clamp(elapsed(*shown) / shown->duration, 0.0, 1.0);
}

bool NowPlayingWidget::isTicking() const
{
    return m_timeline.isTicking();
}

// Covers both animations of the tile: the blend between tracks and the change of the play symbol.
bool NowPlayingWidget::isMoving() const
{
    return m_fade->isFading() || m_playSymbol->isRunning();
}

void NowPlayingWidget::contextChanged()
{
    refresh();
}

// Brings everything that depends on the state up to date. It runs on each change of the service or
// the context and when the tile is shown, so it must stay harmless when nothing has changed.
void NowPlayingWidget::refresh()
{
    const auto shown = state();
    // Another track, or none, blends in from a picture of the tile as it was drawn.
    m_picturingDrawn = true;
    // The key is the track's ID alone: a pause, a new position or a cover that arrives later
    // leaves it the same, and only another track or none changes it.
    m_fade->setKey(shown ? std::optional(shown->trackID) : std::nullopt);
    m_picturingDrawn = false;
    // Stored only after the key is set. Earlier, the picture for the blend would already show the
    // new track.
    m_drawn = shown;
    // The symbol names what a click will do, not the present state: a playing track shows pause,
    // and a paused one or none shows play.
    m_playSymbol->setSymbol(
        shown && shown->isPlaying ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
    // Read after m_picturingDrawn is cleared, so it follows the live state rather than the one
    // just pictured.
    const Layout current = layout();
    if (auto* card = findChild<QWidget*>(QStringLiteral("card"))) {
        card->setGeometry(rect());
        card->setVisible(current != Layout::hidden);
    }
    // A paused position cannot change: only a playing track's progress ticks.
    if (VisibleTimeline* timeline = m_timeline.timeline()) {
        // Seconds counted from when the position was read, so the shown time steps with the track's.
        if (shown)
            timeline->setAnchor(shown->updatedAt);
        // The mini layout shows neither time nor progress, so it does not tick even while a track
        // plays.
        timeline->setActive(
            shown && shown->isPlaying && (current == Layout::full || current == Layout::column));
    }
    // The mini layout draws no text, so its tooltip carries the title. In the other layouts the
    // empty string clears a title left from before; event() answers their tooltips itself.
    QString help;
    if (current == Layout::mini)
        help = shown ? shown->title : NowPlayingService::idleTitle(isDenied());
    setToolTip(help);
    // A tile that is not visible leaves the model alone; showEvent() catches up once it appears.
    if (isVisible())
        syncCollapsed();
    update();
}

void NowPlayingWidget::showEvent(QShowEvent* event)
{
    WidgetView::showEvent(event);
    syncCollapsed();
    refresh();
}

// Tells the model when the tile starts or stops being hidden for want of a track. Repeated calls
// with the same answer do nothing, which lets both refresh() and showEvent() call it freely.
void NowPlayingWidget::syncCollapsed()
{
    const bool hidden = layout() == Layout::hidden;
    if (m_collapsed == hidden)
        return;
    // Stored before the model is told: should its change lead back into refresh(), the comparison
    // above finds nothing new and the calls do not go round in circles.
    m_collapsed = hidden;
    if (context().model)
        context().model->setCollapsed(hidden, context().item.id);
}

// Computes all boxes from the tile's size, the context and the state, and changes nothing. Sizes
// are shares of the reference height h: at h = 50 the full layout's cover is 31 wide and its play
// symbol 14. The full layout also depends on the time, because the width of the elapsed text
// enters into it.
NowPlayingWidget::Geometry NowPlayingWidget::geometry() const
{
    Geometry g;
    const WidgetContext& c = context();
    g.layout = layout();
    g.h = c.referenceHeight();
    const qreal h = g.h;
    const QRectF tile = rect();
    const auto shown = state();
    const QMarginsF padding = c.padding();
    switch (g.layout) {
    case Layout::hidden:
        break;
    case Layout::mini: {
        const qreal size = h * 0.62 * 0.55;
        g.glyph = tile;
        g.playSize = size;
        // Set only with a track, so an idle mini tile has a glyph to draw but an empty button box.
        if (shown)
            g.playPause = tile;
        break;
    }
    case Layout::empty: {
        const QRectF content = tile.marginsRemoved(padding);
        const qreal x = h * 0.62;
        const QFont title = c.headlineFont();
        const QFont caption = c.captionFont();
        const qreal spacing = h * 0.04;
        if (isHorizontal(c.edge)) {
            g.glyph = QRectF(content.left(), content.center().y() - x / 2, x, x);
            const qreal left = g.glyph.right() + h * 0.14;
            // Title, spacing and caption are centred as one block beside the glyph. With lines of
            // 16 and 12 at h = 50 the block is 16 + 2 + 12 = 30 high and starts 15 above the
            // middle.
            const qreal textHeight = lineHeight(title) + spacing + lineHeight(caption);
            const qreal top = content.center().y() - textHeight / 2;
            g.emptyTitle = QRectF(left, top, content.right() - left, lineHeight(title));
            g.emptySubtitle
                = QRectF(left, g.emptyTitle.bottom() + spacing, g.emptyTitle.width(), lineHeight(caption));
        } else {
            // The title on one line, shrunk down to 70 %; a title too wide for the column at 70 %
            // goes on two lines rather than losing letters, and as a headline its longest word may
            // shrink further. The subtitle takes up to three lines, broken between words, and
            // shrinks only as far as its longest word needs.
            const QString titleText = NowPlayingService::idleTitle(isDenied());
            g.emptyTitleText = WidgetReadout::fit(titleText, title, content.width(), 1, minimumScale);
            // If the fitted lines differ from the one whole title, it was broken or cut, and the
            // two-line fit replaces it.
            if (g.emptyTitleText.lines != QStringList {titleText})
                g.emptyTitleText = WidgetReadout::fitInLines(
                    titleText, title, content.width(), 2, WidgetReadout::headlineMinimumScale);
            g.emptySubtitleText = WidgetReadout::fitInLines(
                NowPlayingService::idleSubtitle(isDenied()), caption, content.width(), 3, minimumScale);
            const qreal titleHeight = lineHeight(title) * g.emptyTitleText.lines.size();
            // Room for three caption lines is reserved even when the subtitle needs fewer, so the
            // glyph and title do not shift with the length of the subtitle. Heights are those of
            // the unshrunk fonts.
            const qreal textHeight = titleHeight + spacing + lineHeight(caption) * 3;
            const qreal gap = h * 0.08;
            const qreal top = content.center().y() - (x + gap + textHeight) / 2;
            // When the block is taller than the content, it starts at the top edge and runs over
            // at the bottom, which keeps the glyph in view.
            g.glyph = QRectF(content.center().x() - x / 2, std::max(content.top(), top), x, x);
            g.emptyTitle = QRectF(content.left(), g.glyph.bottom() + gap, content.width(), titleHeight);
            // Takes whatever height is left, which may be less than three lines. Painting uses
            // only the top, left and width of this box.
            g.emptySubtitle = QRectF(content.left(), g.emptyTitle.bottom() + spacing, content.width(),
                content.bottom() - g.emptyTitle.bottom() - spacing);
        }
        break;
    }
    case Layout::full: {
        // The sides keep the context's padding, but top and bottom use a fixed share of h, since
        // two rows have to fit above each other here.
        const QRectF content = tile.adjusted(padding.left(), h * 0.08, -padding.right(), -h * 0.08);
        const qreal s = h * 0.62;
        g.cover = QRectF(content.left(), content.center().y() - s / 2, s, s);
        const qreal left = g.cover.right() + h * 0.18;
        // At least 1, so a very narrow tile does not produce a box of negative width; the title
        // width and the track below are guarded in the same way.
        const qreal width = std::max<qreal>(content.right() - left, 1);
        const QFont headline = c.headlineFont();
        const QFont caption = c.captionFont();
        const bool hasArtist = shown && !shown->artist.isEmpty();
        const qreal titlesHeight = lineHeight(headline) + (hasArtist ? lineHeight(caption) : 0);
        g.previousSize = h * 0.2;
        g.playSize = h * 0.28;
        g.nextSize = h * 0.2;
        const qreal controlsHeight = g.playSize * 1.5;
        // The taller of titles and controls sets the row, and both are centred on its middle;
        // without an artist line the title therefore moves down to the controls' centre line.
        const qreal rowHeight = std::max(titlesHeight, controlsHeight);
        const qreal progressHeight = lineHeight(caption);
        const qreal spacing = h * 0.06;
        const qreal top = content.center().y() - (rowHeight + spacing + progressHeight) / 2;
        const qreal gap = h * 0.04;
        // Each button's box is 1.5 times its symbol, which gives a larger area to click. At h = 50
        // the symbols are 10, 14 and 10, so the width is 1.5 × 34 + 2 × 2 = 55.
        const qreal controlsWidth = 1.5 * (g.previousSize + g.playSize + g.nextSize) + 2 * gap;
        qreal x = left + width - controlsWidth;
        const qreal mid = top + rowHeight / 2;
        // Moves x on after each box, so the order of the calls below is the order of the buttons
        // from left to right.
        const auto place = [&](QRectF& box, qreal size) {
            box = QRectF(x, mid - size * 0.75, size * 1.5, size * 1.5);
            x += size * 1.5 + gap;
        };
        place(g.previous, g.previousSize);
        place(g.playPause, g.playSize);
        place(g.next, g.nextSize);
        const qreal titlesWidth = std::max<qreal>(width - controlsWidth - h * 0.1, 1);
        const qreal titlesTop = mid - titlesHeight / 2;
        g.title = QRectF(left, titlesTop, titlesWidth, lineHeight(headline));
        if (hasArtist)
            g.artist = QRectF(left, g.title.bottom(), titlesWidth, lineHeight(caption));
        const qreal rowTop = top + rowHeight + spacing;
        // Digits of equal width keep the time boxes, and with them the track between, from
        // jittering as the seconds change.
        const QFont digits = SystemFont::monospacedDigits(caption);
        const QFontMetricsF metrics(digits);
        const qreal elapsedWidth
            = metrics.horizontalAdvance(formatPlaybackTime(shown ? elapsed(*shown) : 0)) + 1;
        const QString total
            = shown && shown->duration > 0 ? formatPlaybackTime(shown->duration) : QStringLiteral("--:--");
        // Both time boxes get the same width, so the track has equal margins. With an elapsed text
        // of 30 and a total of 28, elapsedWidth is 31 and both boxes are 32.
        const qreal totalWidth = std::max(metrics.horizontalAdvance(total), elapsedWidth) + 1;
        g.elapsedText = QRectF(left, rowTop, totalWidth, progressHeight);
        g.totalText = QRectF(left + width - totalWidth, rowTop, totalWidth, progressHeight);
        // Never thinner than 3: at h = 50 the share would be 2 and 3 is used, at h = 100 it is 4.
        const qreal thickness = std::max<qreal>(h * 0.04, 3);
        const qreal trackLeft = g.elapsedText.right() + h * 0.08;
        g.track = QRectF(trackLeft, rowTop + (progressHeight - thickness) / 2,
            std::max<qreal>(g.totalText.left() - h * 0.08 - trackLeft, 1), thickness);
        g.progressArea = QRectF(left, rowTop, width, progressHeight);
        break;
    }
    case Layout::column: {
        const QRectF content = tile.marginsRemoved(padding);
        const QFont headline = c.headlineFont();
        const QFont caption = c.captionFont();
        const bool hasArtist = shown && !shown->artist.isEmpty();
        const qreal spacing = h * 0.08;
        const qreal scale = 0.8;
        g.previousSize = scale * h * 0.2;
        g.playSize = scale * h * 0.28;
        g.nextSize = scale * h * 0.2;
        const qreal titlesHeight = lineHeight(headline) + (hasArtist ? lineHeight(caption) : 0);
        const qreal controlsHeight = g.playSize * 1.5;
        const qreal thickness = std::max<qreal>(h * 0.04, 3);
        // What the column needs besides the cover. The three spacings lie between cover and title,
        // titles and controls, and controls and bar.
        const qreal rest = titlesHeight + controlsHeight + thickness + 3 * spacing;
        // The cover takes the width, and gives way where the tile is too short for all of it.
        const qreal side = std::max<qreal>(std::min(content.width(), content.height() - rest), 0);
        // y runs down the column and each box moves it on. With a content of 60 × 120 and a rest
        // of 80 the cover shrinks to 40 and the column fills the height; at 200 high the cover is
        // 60 and the column starts 30 below the top.
        qreal y = content.center().y() - (side + rest) / 2;
        g.cover = QRectF(content.center().x() - side / 2, y, side, side);
        y += side + spacing;
        g.title = QRectF(content.left(), y, content.width(), lineHeight(headline));
        y += lineHeight(headline);
        if (hasArtist) {
            g.artist = QRectF(content.left(), y, content.width(), lineHeight(caption));
            y += lineHeight(caption);
        }
        y += spacing;
        const qreal gap = h * 0.04;
        const qreal controlsWidth = 1.5 * (g.previousSize + g.playSize + g.nextSize) + 2 * gap;
        // Centred in the column, unlike the full layout, where the controls end at the right edge.
        qreal x = content.center().x() - controlsWidth / 2;
        const qreal mid = y + controlsHeight / 2;
        const auto place = [&](QRectF& box, qreal size) {
            box = QRectF(x, mid - size * 0.75, size * 1.5, size * 1.5);
            x += size * 1.5 + gap;
        };
        place(g.previous, g.previousSize);
        place(g.playPause, g.playSize);
        place(g.next, g.nextSize);
        y += controlsHeight + spacing;
        g.bar = QRectF(content.left(), y, content.width(), thickness);
        g.progressArea = g.bar.adjusted(0, -1, 0, 1);
        break;
    }
    }
    return g;
}

// Empty for a part the current layout lacks; the mini layout has only the play button, and only
// with a track.
QRectF NowPlayingWidget::partRect(Part part) const
{
    const Geometry g = geometry();
    switch (part) {
    case Part::cover:
        return g.cover;
    case Part::previous:
        return g.previous;
    case Part::playPause:
        return g.playPause;
    case Part::next:
        return g.next;
    }
    return {};
}

// The whole texts, before any shrinking or cutting; drawnIdleLines() gives the idle ones as
// painted. The mini and hidden layouts show no text, so the list is empty for them.
QStringList NowPlayingWidget::shownTexts() const
{
    const Layout current = layout();
    const auto shown = state();
    QStringList texts;
    if (current == Layout::empty) {
        texts << NowPlayingService::idleTitle(isDenied()) << NowPlayingService::idleSubtitle(isDenied());
    } else if ((current == Layout::full || current == Layout::column) && shown) {
        texts << (shown->title.isEmpty() ? Text::localized("Unknown Track") : shown->title);
        if (!shown->artist.isEmpty())
            texts << shown->artist;
        if (current == Layout::full)
            texts << formatPlaybackTime(elapsed(*shown))
                  << (shown->duration > 0 ? formatPlaybackTime(shown->duration) : QStringLiteral("--:--"));
    }
    return texts;
}

// The idle lines as they appear on the tile. On a side Dock they come from the fitted texts that
// painting uses as well.
QStringList NowPlayingWidget::drawnIdleLines() const
{
    const Geometry g = geometry();
    if (g.layout != Layout::empty)
        return {};
    const WidgetContext& c = context();
    if (!isHorizontal(c.edge))
        return g.emptyTitleText.lines + g.emptySubtitleText.lines;
    QStringList lines;
    for (const auto& [text, font, box] : {
             std::tuple {NowPlayingService::idleTitle(isDenied()), c.headlineFont(), g.emptyTitle},
             std::tuple {NowPlayingService::idleSubtitle(isDenied()), c.captionFont(), g.emptySubtitle},
         }) {
        // The same shrinking and cutting as in drawLine(); the two must change together, or the
        // result no longer matches what is painted.
        const QFont shown = SystemFont::shrunkToFit(font, text, box.width(), minimumScale);
        lines << QFontMetricsF(shown).elidedText(text, Qt::ElideRight, box.width());
    }
    return lines;
}

// Does not depend on the layout, so a mini tile, which draws only a glyph, is still described by
// its title and artist.
QString NowPlayingWidget::spokenText() const
{
    const auto shown = state();
    if (!shown)
        return NowPlayingService::idleTitle(isDenied());
    const QString title = shown->title.isEmpty() ? Text::localized("Unknown Track") : shown->title;
    return shown->artist.isEmpty() ? title : title + QStringLiteral(" — ") + shown->artist;
}

bool NowPlayingWidget::hasClickAction() const
{
    const Layout current = layout();
    return state() && current != Layout::hidden && current != Layout::empty;
}

// The click on the tile as a whole, without a position: the mini layout plays or pauses, the
// others act as if the cover had been clicked.
void NowPlayingWidget::runClickAction()
{
    if (hasClickAction())
        activate(layout() == Layout::mini ? Part::playPause : Part::cover);
}

// Takes the track from state() and boxes from geometry() instead of keeping its own, which is what
// lets refresh() have the former track painted.
void NowPlayingWidget::paintEvent(QPaintEvent*)
{
    const Geometry g = geometry();
    if (g.layout == Layout::hidden)
        return;
    const WidgetContext& c = context();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor primary = SystemColors::primary();
    const QColor secondary = SystemColors::secondaryLabel();
    const auto shown = state();
    const bool denied = isDenied();

    if (g.layout == Layout::mini) {
        // With a track the animated symbol is painted; the idle glyph is drawn plainly and dimmed,
        // as a lock while a player refuses access.
        if (shown)
            m_playSymbol->paint(painter, g.glyph, primary, g.playSize);
        else
            Symbols::draw(painter, g.glyph,
                denied ? QStringLiteral("lock.fill") : QStringLiteral("play.fill"),
                SystemColors::tertiaryLabel(), g.playSize);
        return;
    }
    if (g.layout == Layout::empty) {
        const qreal x = g.glyph.width();
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(primary, 0.08));
        painter.drawPath(RoundedShape::rect(g.glyph, x * 0.18));
        Symbols::draw(painter, g.glyph, denied ? QStringLiteral("lock.fill") : QStringLiteral("music.note"),
            secondary, x * 0.42);
        const Qt::Alignment alignment = isHorizontal(c.edge) ? Qt::AlignLeading : Qt::AlignHCenter;
        if (isHorizontal(c.edge)) {
            drawLine(painter, g.emptyTitle, c.headlineFont(), NowPlayingService::idleTitle(denied), primary,
                alignment);
            drawLine(painter, g.emptySubtitle, c.captionFont(), NowPlayingService::idleSubtitle(denied),
                secondary, alignment);
            return;
        }
        // Each line centred in a row of its font's height: the title's rows centred in its box, the
        // subtitle's from the top of its box.
        const auto drawLines = [&](const WidgetReadout::Fitted& text, const QFont& font, QRectF box,
                                   const QColor& color, bool centred) {
            const QFont shown = text.scaled(font);
            // The height of the shrunk font, whereas the box was sized for the full one.
            const qreal row = lineHeight(shown);
            // Shrunk rows would otherwise stick to the top of the box: two rows of 12 in a box 32
            // high start 4 below its top.
            if (centred)
                box.setTop(box.center().y() - row * text.lines.size() / 2);
            painter.setFont(shown);
            painter.setPen(color);
            for (const QString& line : text.lines) {
                painter.drawText(QRectF(box.left(), box.top(), box.width(), row),
                    int(Qt::AlignHCenter | Qt::AlignVCenter) | Qt::TextSingleLine, line);
                box.setTop(box.top() + row);
            }
        };
        drawLines(g.emptyTitleText, c.headlineFont(), g.emptyTitle, primary, true);
        drawLines(g.emptySubtitleText, c.captionFont(), g.emptySubtitle, secondary, false);
        return;
    }
    if (!shown)
        return;

    // The cover, or its placeholder.
    if (!g.cover.isEmpty()) {
        const QPainterPath shape = RoundedShape::rect(g.cover, g.cover.width() * 0.18);
        // Null until the cover has loaded, and the placeholder is drawn meanwhile. The service's
        // changed signal brings the repaint once it is there.
        const QImage image = m_service ? m_service->artwork(shown->artworkKey()) : QImage();
        // Saved so that the clip to the cover's shape ends with the restore; otherwise the titles
        // and controls would be clipped away.
        painter.save();
        painter.setClipPath(shape);
        if (!image.isNull()) {
            // Fills the square without distortion and lets the clip cut the excess: a 600 × 400
            // image on a cover of 30 becomes 45 × 30 and loses 7.5 on each side.
            const QSizeF size = QSizeF(image.size()).scaled(g.cover.size(), Qt::KeepAspectRatioByExpanding);
            painter.drawImage(
                QRectF(g.cover.center() - QPointF(size.width(), size.height()) / 2, size), image);
        } else {
            painter.fillRect(g.cover, withAlpha(primary, 0.08));
            Symbols::draw(painter, g.cover, QStringLiteral("music.note"), secondary, g.cover.width() * 0.42);
        }
        painter.restore();
        painter.setBrush(Qt::NoBrush);
        // The outline is 0.5 wide and its path lies 0.25 inside the cover, so the stroke ends
        // exactly at the cover's edge.
        painter.setPen(QPen(withAlpha(primary, 0.08), 0.5));
        painter.drawPath(
            RoundedShape::rect(g.cover.adjusted(0.25, 0.25, -0.25, -0.25), g.cover.width() * 0.18));
    }

    const Qt::Alignment alignment = g.layout == Layout::full ? Qt::AlignLeading : Qt::AlignHCenter;
    drawLine(painter, g.title, c.headlineFont(),
        shown->title.isEmpty() ? Text::localized("Unknown Track") : shown->title, primary, alignment);
    if (!g.artist.isEmpty())
        drawLine(painter, g.artist, c.captionFont(), shown->artist, secondary, alignment);

    Symbols::draw(painter, g.previous, QStringLiteral("backward.fill"), primary, g.previousSize);
    m_playSymbol->paint(painter, g.playPause, primary, g.playSize);
    Symbols::draw(painter, g.next, QStringLiteral("forward.fill"), primary, g.nextSize);

    const double fraction = progressFraction();
    painter.setPen(Qt::NoPen);
    if (g.layout == Layout::full) {
        const QFont digits = SystemFont::monospacedDigits(c.captionFont());
        painter.setFont(digits);
        painter.setPen(secondary);
        painter.drawText(
            g.elapsedText, int(Qt::AlignLeading | Qt::AlignVCenter), formatPlaybackTime(elapsed(*shown)));
        painter.drawText(g.totalText, int(Qt::AlignTrailing | Qt::AlignVCenter),
            shown->duration > 0 ? formatPlaybackTime(shown->duration) : QStringLiteral("--:--"));
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(primary, 0.15));
        painter.drawPath(RoundedShape::capsule(g.track));
        // Nothing is filled at 0. Above that the fill is at least as wide as it is high, so it
        // keeps its round ends: 1 % of a track 100 wide and 3 high is drawn 3 wide, not 1.
        if (fraction > 0) {
            painter.setBrush(withAlpha(primary, 0.7));
            painter.drawPath(RoundedShape::capsule(QRectF(g.track.topLeft(),
                QSizeF(std::max(g.track.width() * fraction, g.track.height()), g.track.height()))));
        }
    } else {
        painter.setBrush(withAlpha(primary, 0.15));
        painter.drawPath(RoundedShape::capsule(g.bar));
        if (fraction > 0) {
            painter.setBrush(withAlpha(primary, 0.7));
            painter.drawPath(RoundedShape::capsule(QRectF(g.bar.topLeft(),
                QSizeF(std::max(g.bar.width() * fraction, g.bar.height()), g.bar.height()))));
        }
    }
}

// The part under a point in the tile's own coordinates, or none. A mini tile with a track counts
// as one button over its whole area.
std::optional<NowPlayingWidget::Part> NowPlayingWidget::partAt(const QPointF& point) const
{
    const Geometry g = geometry();
    const auto shown = state();
    if (!shown || g.layout == Layout::hidden || g.layout == Layout::empty)
        return std::nullopt;
    if (g.layout == Layout::mini)
        return Part::playPause;
    // Tested against the rounded shape that is painted, so a point in a cut-off corner misses the
    // cover.
    if (RoundedShape::rect(g.cover, g.cover.width() * 0.18).contains(point))
        return Part::cover;
    for (const Part part : {Part::previous, Part::playPause, Part::next}) {
        if (partRect(part).contains(point))
            return part;
    }
    return std::nullopt;
}

void NowPlayingWidget::mousePressEvent(QMouseEvent* event)
{
    // The assignment in the condition is intended: it remembers the part for the release. A press
    // beside all parts, or with another button, is ignored and so passes on to the parent widget.
    if (event->button() == Qt::LeftButton && (m_pressed = partAt(event->position()))) {
        event->accept();
        return;
    }
    m_pressed.reset();
    event->ignore();
}

void NowPlayingWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Taken and cleared in one step, so whatever the release leads to, no old press remains for a
    // later one.
    const auto pressed = std::exchange(m_pressed, std::nullopt);
    // Acts only if the release is on the part that was pressed: pressing previous and letting go
    // over next does nothing, which gives the user a way to back out.
    if (event->button() != Qt::LeftButton || !pressed || partAt(event->position()) != pressed) {
        event->ignore();
        return;
    }
    event->accept();
    activate(*pressed);
}

// Reads the state again, so a command goes to the player shown now, even if the track changed
// between press and release.
void NowPlayingWidget::activate(Part part)
{
    const auto shown = state();
    if (!shown || !m_service)
        return;
    switch (part) {
    case Part::cover:
        if (WidgetPopoutController* popouts = WidgetPopoutController::shared())
            popouts->toggle(context());
        return;
    case Part::previous:
        m_service->send(NowPlayingCommand::previous, shown->player);
        return;
    case Part::playPause:
        m_service->send(NowPlayingCommand::playPause, shown->player);
        return;
    case Part::next:
        m_service->send(NowPlayingCommand::next, shown->player);
        return;
    }
}

bool NowPlayingWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Outside the mini layout only the cover has a help text, and the event ends here. The
        // mini layout falls through to the base class, which shows the tooltip set in refresh().
        if (layout() != Layout::mini) {
            if (partAt(help->pos()) == Part::cover)
                QToolTip::showText(help->globalPos(), Text::localized("Show Details"), this);
            else
                QToolTip::hideText();
            return true;
        }
    }
    // Only the card needs moving, because the other boxes are computed from rect() whenever they
    // are used.
    if (event->type() == QEvent::Resize) {
        if (auto* card = findChild<QWidget*>(QStringLiteral("card")))
            card->setGeometry(rect());
    }
    return WidgetView::event(event);
}

} // namespace pelvane
