/*
 * Lays out the now-playing popout and keeps it in step with the shared service. The constructor
 * builds the playing column and the idle row once; refresh() then shows one of them, on the
 * service's changed signal and on a new context, while the timeline calls just refreshTimes(). The
 * track is not stored here: state() asks the service each time, so a button or bar acts on the
 * player shown at that moment. User actions go to the service, and its changed signal brings their
 * result back.
 */
#include "widgets/media/NowPlayingPopout.h"

#include "core/Texts.h"
#include "core/media/PlaybackTime.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/KeyedCrossFade.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WindowConcealment.h"
#include "widgets/media/NowPlayingOptions.h"
#include "widgets/media/NowPlayingService.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutScrubber.h"
#include "widgets/popout/TransportButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace pelvane {

namespace {

const QString minus = QStringLiteral("\u2212");

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

// A painted square: a picture scaled to fill, or a symbol on a faint fill, in a rounded frame. A new
// picture fades in over the symbol.
class NowPlayingPopout::SymbolTile final : public QWidget {
public:
    // The colour comes as a function rather than a value, so each paint resolves it for the
    // appearance of that moment.
    SymbolTile(qreal side, qreal radius, qreal symbolSize, QColor (*symbolColor)(SystemColors::Appearance),
        bool shadow)
        : m_imageOpacity(new SpringValue(contentSpring, 1, this))
        , m_radius(radius)
        , m_symbolSize(symbolSize)
        , m_symbolColor(symbolColor)
        , m_shadow(shadow)
    {
        // Room below for the shadow; the sides keep the content column's width.
        const int below = shadow ? 11 : 0;
        // With the shadow, a side of 292 gives a widget 292 wide and 303 high; m_box stays the 292
        // square at its top.
        setFixedSize(int(side), int(side) + below);
        m_box = QRectF(0, 0, side, side);
        connect(m_imageOpacity, &SpringValue::valueChanged, this, qOverload<>(&QWidget::update));
    }
    void setSymbol(QString symbol)
    {
        m_symbol = std::move(symbol);
        update();
    }
    void setImage(QImage image)
    {
        // Copies of one QImage share a cache key, so setting the same cover again at each refresh
        // does not restart its fade. Two null images count as the same too.
        if (image.cacheKey() == m_image.cacheKey())
            return;
        const bool arrives = !image.isNull();
        m_image = std::move(image);
        // Back to 0 first, so each new picture starts its fade from the symbol. The way to 1 is
        // animated only for a real picture that can be seen; otherwise the value is set at once.
        m_imageOpacity->setTarget(0, false);
        m_imageOpacity->setTarget(1, arrives && WindowConcealment::isInSight(*this));
        update();
    }
    const QImage& image() const { return m_image; }
    SpringValue& imageOpacity() const { return *m_imageOpacity; }

protected:
    // Paints from back to front: shadow, backing, symbol, picture, hairline. The symbol is left
    // out once the picture covers it fully.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPainterPath shape = RoundedShape::rect(m_box, m_radius);
        if (m_shadow) {
            // Four stacked shapes from the widest to the narrowest: i = 8, 6, 4, 2 grow the box by
            // 4, 3, 2, 1 pixels with alpha 1, 4, 7, 10. Their overlap is darkest at the edge and
            // thins outwards. Moved down by 3, the widest reaches 7 pixels below the box, within
            // the 11 kept free there.
            for (int i = 8; i > 0; i -= 2) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(0, 0, 0, int(46 / 8.0 * (9 - i) / 4)));
                painter.drawPath(
                    RoundedShape::rect(m_box.translated(0, 3).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0),
                        m_radius + i / 2.0));
            }
        }
        painter.save();
        painter.setClipPath(shape);
        // The shadow shapes also cover the inside of the box; this opaque ground hides them from
        // the faint fill and from a picture still fading in.
        if (m_shadow)
            painter.fillRect(m_box, palette().window().color());
        // After a null image the spring's target is still 1, so it is the null test that brings
        // the symbol back. The clamp is there because a spring can pass its target.
        const qreal opacity = m_image.isNull() ? 0 : std::clamp(m_imageOpacity->value(), 0.0, 1.0);
        if (opacity < 1) {
            // A tile with neither shadow nor radius, like the speaker glyphs, gets no fill and
            // shows the bare symbol.
            if (m_shadow || m_radius > 0)
                painter.fillRect(m_box, withAlpha(SystemColors::primary(), 0.08));
            Symbols::draw(
                painter, m_box, m_symbol, m_symbolColor(SystemColors::currentAppearance()), m_symbolSize);
        }
        if (opacity > 0) {
            // Scaled to cover the box and centred: a picture of 300 by 200 in a box of 292 becomes
            // 438 by 292, and the clip cuts 73 from each side.
            const QSizeF size = QSizeF(m_image.size()).scaled(m_box.size(), Qt::KeepAspectRatioByExpanding);
            painter.setOpacity(opacity);
            painter.drawImage(
                QRectF(m_box.center() - QPointF(size.width(), size.height()) / 2, size), m_image);
            painter.setOpacity(1);
        }
        // Drops the clip as well, which would otherwise cut into the hairline's antialiased edge.
        painter.restore();
        if (m_shadow) {
            painter.setPen(QPen(withAlpha(SystemColors::primary(), 0.08), 0.5));
            painter.setBrush(Qt::NoBrush);
            // Inset by half the pen's width of 0.5, so the line's outer edge lies on the edge of
            // the box.
            painter.drawPath(RoundedShape::rect(m_box.adjusted(0.25, 0.25, -0.25, -0.25), m_radius));
        }
    }

private:
    SpringValue* m_imageOpacity;
    QRectF m_box;
    qreal m_radius;
    qreal m_symbolSize;
    QColor (*m_symbolColor)(SystemColors::Appearance);
    bool m_shadow;
    QString m_symbol;
    QImage m_image;
};

namespace {

// Without a colour function the label keeps its own default colour. It has no parent until a
// layout in a widget takes it.
ElidedLabel* line(const QFont& font, QColor (*color)(SystemColors::Appearance) = nullptr)
{
    auto* label = new ElidedLabel;
    label->setFont(font);
    if (color)
        label->setColor(color);
    return label;
}

QLabel* timeLabel(Qt::Alignment alignment)
{
    auto* label = new QLabel;
    // Digits of equal width keep the text from shifting as the seconds count.
    QFont font = SystemFont::monospacedDigits(SystemFont::ofSize(10, QFont::Medium));
    label->setFont(font);
    followAppearance(label, QPalette::WindowText, &SystemColors::secondaryLabel);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

// Members are initialised in the order the class declares them, so m_service is set before
// m_viewing and m_timeline, whose callbacks read it. The start() and stop() calls must stay
// paired, because the service counts its viewers.
NowPlayingPopout::NowPlayingPopout(WidgetContext context, QWidget* parent)
    : PopoutView(std::move(context), parent)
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
    , m_timeline(*this, this->context().model, std::chrono::seconds(1), [this] { refreshTimes(); })
{
    // The playing column.
    m_playing = new QWidget;
    auto* column = new QVBoxLayout(m_playing);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_cover = new SymbolTile(coverSide, 12, 54, &SystemColors::tertiaryLabel, true);
    m_cover->setSymbol(QStringLiteral("music.note"));
    column->addWidget(m_cover, 0, Qt::AlignHCenter);
    column->addSpacing(-11); // the shadow's room below the cover
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = line(PopoutStyle::title());
    m_subtitle = line(PopoutStyle::body(), &SystemColors::secondaryLabel);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    column->addLayout(titles);

    auto* position = new QVBoxLayout;
    position->setSpacing(4);
    // The bar reports a fraction of the track: 0.25 of a track of 240 seconds seeks to second 60.
    // The state is read at the release, so length and player belong to the same track.
    m_position = new PopoutScrubber(false, [this](double value) {
        const auto shown = state();
        if (shown && m_service)
            m_service->seek(value * shown->duration, shown->player);
    });
    m_position->setAccessibleName(Text::localized("Playback Position"));
    // While m_dragged holds a fraction, both time labels are worked out from it instead of from
    // the playback.
    m_position->setOnLabel([this](std::optional<double> dragged) {
        m_dragged = dragged;
        refreshTimes();
    });
    auto* times = new QHBoxLayout;
    m_left = timeLabel(Qt::AlignLeading);
    m_right = timeLabel(Qt::AlignTrailing);
    times->addWidget(m_left);
    times->addStretch();
    times->addWidget(m_right);
    position->addWidget(m_position);
    position->addLayout(times);
    column->addLayout(position);

    auto* transport = new QHBoxLayout;
    transport->setSpacing(28);
    // Makes a click handler that looks up the player when clicked, not when built; with the
    // automatic source the command thus goes to the player shown at that time.
    const auto send = [this](NowPlayingCommand command) {
        return [this, command] {
            const auto shown = state();
            if (shown && m_service)
                m_service->send(command, shown->player);
        };
    };
    m_previous = new TransportButton(QStringLiteral("backward.fill"), 18, send(NowPlayingCommand::previous));
    m_playPause = new TransportButton(QStringLiteral("play.fill"), 28, send(NowPlayingCommand::playPause));
    m_next = new TransportButton(QStringLiteral("forward.fill"), 18, send(NowPlayingCommand::next));
    m_previous->setAccessibleName(Text::localized("Previous Track"));
    m_playPause->setAccessibleName(Text::localized("Play"));
    m_next->setAccessibleName(Text::localized("Next Track"));
    transport->addStretch();
    transport->addWidget(m_previous);
    transport->addWidget(m_playPause);
    transport->addWidget(m_next);
    transport->addStretch();
    column->addLayout(transport);

    m_volumeRow = new QWidget;
    auto* volume = new QHBoxLayout(m_volumeRow);
    volume->setContentsMargins(0, 0, 0, 0);
    volume->setSpacing(8);
    // The bar's 0 to 1 becomes a whole percentage, rounded: 0.347 is sent as 35.
    m_volume = new PopoutScrubber(true, [this](double value) {
        const auto shown = state();
        if (shown && m_service)
            m_service->setVolume(int(std::round(value * 100)), shown->player);
    });
    m_volume->setAccessibleName(Text::localized("Volume"));
    const auto speaker = [](const QString& symbol) {
        auto* tile = new SymbolTile(14, 0, 10, &SystemColors::secondaryLabel, false);
        tile->setSymbol(symbol);
        tile->setAttribute(Qt::WA_TranslucentBackground);
        return tile;
    };
    volume->addWidget(speaker(QStringLiteral("speaker.fill")));
    volume->addWidget(m_volume, 1);
    volume->addWidget(speaker(QStringLiteral("speaker.wave.3.fill")));
    column->addWidget(m_volumeRow);

    // The idle row.
    m_idle = new QWidget;
    auto* idle = new QHBoxLayout(m_idle);
    idle->setContentsMargins(0, 0, 0, 0);
    idle->setSpacing(12);
    m_idleGlyph = new SymbolTile(52, 10, 20, &SystemColors::secondaryLabel, false);
    idle->addWidget(m_idleGlyph);
    auto* idleTexts = new QVBoxLayout;
    idleTexts->setSpacing(2);
    m_idleTitle = line(PopoutStyle::title());
    m_idleSubtitle = line(PopoutStyle::body(), &SystemColors::secondaryLabel);
    idleTexts->addStretch();
    idleTexts->addWidget(m_idleTitle);
    idleTexts->addWidget(m_idleSubtitle);
    idleTexts->addStretch();
    idle->addLayout(idleTexts, 1);

    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(PopoutContainer::spacing);
    rows->addWidget(m_playing);
    rows->addWidget(m_idle);
    // A lasting place for the footer, which rebuildFooter() fills and empties. It sits inside
    // `content`, so the footer takes part in the cross-fade with the rows above it.
    m_footerSlot = new QVBoxLayout;
    m_footerSlot->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(m_footerSlot);
    m_fade = new KeyedCrossFade(contentSpring, *content, QWidget::DrawChildren);
    auto* container = new PopoutContainer(width, content, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);

    if (m_service)
        connect(m_service, &NowPlayingService::changed, this, &NowPlayingPopout::refresh);
    // Comes last because refresh() touches nearly all the widgets made above, and m_fade before
    // them.
    refresh();
}

NowPlayingPopout::~NowPlayingPopout() = default;

SpringValue& NowPlayingPopout::coverOpacity() const
{
    return m_cover->imageOpacity();
}

bool NowPlayingPopout::showsCoverImage() const
{
    return !m_cover->image().isNull();
}

std::optional<PlaybackState> NowPlayingPopout::state() const
{
    // Empty both when there is no service and when the chosen source has nothing to show; callers
    // treat the two alike.
    return m_service ? m_service->state(NowPlayingOptions::source(context())) : std::nullopt;
}

void NowPlayingPopout::contextChanged()
{
    refresh();
}

// The order matters. The fade gets its key before any widget changes, as the picture it blends
// from must still show the former track. adjustSize() ends the method, when visible rows, texts
// and footer have settled the height.
void NowPlayingPopout::refresh()
{
    const auto shown = state();
    // Another track, or none, blends in from a picture of the section as it was drawn; news of the
    // same track draws at once.
    m_fade->setKey(shown ? std::optional(shown->trackID) : std::nullopt);
    m_playing->setVisible(shown.has_value());
    m_idle->setVisible(!shown);
    // The anchor is the moment the stored position belongs to, and it is set before the timeline
    // is made active. Paused or idle, the timeline is inactive.
    if (VisibleTimeline* timeline = m_timeline.timeline()) {
        if (shown)
            timeline->setAnchor(shown->updatedAt);
        timeline->setActive(shown && shown->isPlaying);
    }
    if (shown) {
        // Null until the service has loaded the cover. The changed signal it then emits runs this
        // method again, and the picture fades in over the symbol.
        m_cover->setImage(m_service ? m_service->artwork(shown->artworkKey()) : QImage());
        m_title->setText(shown->title.isEmpty() ? Text::localized("Unknown Track") : shown->title);
        QStringList parts;
        // An empty artist or album drops out together with its separator, so an album alone stands
        // without a dash.
        for (const QString& part : {shown->artist, shown->album}) {
            if (!part.isEmpty())
                parts << part;
        }
        m_subtitle->setText(parts.join(QStringLiteral(" — ")));
        // A length of 0 means it is unknown; a fraction of it would name no position, so scrubbing
        // is off.
        m_position->setScrubEnabled(shown->duration > 0);
        // The arrow keys move through the track five seconds at a time.
        m_position->setSteps(
            shown->duration > 1 ? int(std::lround(std::min(shown->duration, 1e9))) : 1, positionStep);
        m_playPause->setSymbol(shown->isPlaying ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
        m_playPause->setAccessibleName(shown->isPlaying ? Text::localized("Pause") : Text::localized("Play"));
        // A player that reports no volume gets no bar, as there is no level to show on it.
        m_volumeRow->setVisible(shown->volume.has_value());
        // The state counts volume from 0 to 100 and the bar from 0 to 1, so 35 is set as 0.35.
        if (shown->volume)
            m_volume->setFraction(*shown->volume / 100.0);
        m_volumeRow->setToolTip(Text::localized("%@ Volume", {playerTitle(shown->player)}));
    } else {
        // A refusal by either player shows the lock, whichever source is chosen.
        const bool denied = m_service && !m_service->deniedPlayers().isEmpty();
        m_idleGlyph->setSymbol(denied ? QStringLiteral("lock.fill") : QStringLiteral("music.note"));
        m_idleTitle->setText(NowPlayingService::idleTitle(denied));
        m_idleSubtitle->setText(NowPlayingService::idleSubtitle(denied));
    }
    refreshTimes();
    rebuildFooter(shown);
    adjustSize();
}

// Shared by the timeline's tick, the dragging of the bar and refresh(). It touches the bar and the
// two labels alone, so a tick leaves titles, cover and footer as they are.
void NowPlayingPopout::refreshTimes()
{
    const auto shown = state();
    if (!shown)
        return;
    const double elapsed = shown->elapsed(now());
    // An unknown length leaves the bar at its start instead of dividing by zero.
    m_position->setFraction(shown->duration > 0 ? elapsed / shown->duration : 0);
    m_left->setText(leftTime());
    m_right->setText(rightTime());
}

QDateTime NowPlayingPopout::now() const
{
    // Read when drawn, which the timeline does every second while the track plays.
    return m_service ? m_service->now() : m_timeline.date();
}

QString NowPlayingPopout::leftTime() const
{
    const auto shown = state();
    if (!shown)
        return {};
    // A drag shows where the release would land: at 0.35 of 200 seconds this is second 70, and
    // rightTime() counts the remaining 130.
    const double t = m_dragged ? shown->duration * *m_dragged : shown->elapsed(now());
    return formatPlaybackTime(t);
}

QString NowPlayingPopout::rightTime() const
{
    const auto shown = state();
    if (!shown)
        return {};
    // Negated on purpose: a NaN length fails the comparison and lands here too, while a test for
    // `<= 0` would let it through.
    if (!(shown->duration > 0))
        return QStringLiteral("--:--");
    const double t = m_dragged ? shown->duration * *m_dragged : shown->elapsed(now());
    return minus + formatPlaybackTime(shown->duration - t);
}

// A shown track offers its own player; the idle row offers each installed one. The wanted players
// are compared with those the present buttons carry in their "player" property, and the footer is
// replaced only on a difference. Without that, each change of the service would swap the buttons,
// even under a press.
void NowPlayingPopout::rebuildFooter(const std::optional<PlaybackState>& shown)
{
    QList<MusicPlayer> players;
    for (const MusicPlayer player : allMusicPlayers) {
        if (m_service && m_service->isInstalled(player) && (!shown || shown->player == player))
            players << player;
    }
    QList<MusicPlayer> current;
    for (PopoutButton* button : std::as_const(m_footerButtons))
        current << MusicPlayer(button->property("player").toInt());
    if (current == players)
        return;
    // takeAt() hands over the layout item without deleting its widget, so both are deleted here.
    // The button list is emptied right after, before anything can read pointers into the old
    // footer.
    while (QLayoutItem* item = m_footerSlot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_footerButtons.clear();
    // With no player to open, the slot stays empty and no footer is made.
    if (players.isEmpty())
        return;
    auto* footer = new PopoutFooter;
    for (const MusicPlayer player : players) {
        auto* button = new PopoutButton(Text::localized("Open %@", {playerTitle(player)}),
            QStringLiteral("arrow.up.forward.app"), true, [this, player] {
                if (m_service)
                    m_service->open(player);
            });
        // This is what the comparison above reads at the next call; a button without it would read
        // as player 0.
        button->setProperty("player", int(player));
        footer->addButton(button);
        m_footerButtons << button;
    }
    m_footerSlot->addWidget(footer);
}

QStringList NowPlayingPopout::shownTexts() const
{
    QStringList texts;
    // isVisibleTo() answers as if the popout itself were shown, so the texts can be read before it
    // opens.
    if (m_playing->isVisibleTo(this)) {
        texts << m_title->text() << m_subtitle->text() << leftTime() << rightTime();
    } else {
        texts << m_idleTitle->text() << m_idleSubtitle->text();
    }
    for (PopoutButton* button : m_footerButtons)
        texts << button->text();
    return texts;
}

} // namespace pelvane
