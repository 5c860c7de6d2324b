#include "widgets/kit/Symbols.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace pelvane {

namespace {

constexpr char fontFile[]
    = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
constexpr char fontFamily[] = "Material Icons";
// The placeholder's outline: a square of this share of the symbol size, with this corner radius
// share and line width, drawn at this opacity of the symbol's colour.
constexpr qreal placeholderShare = 0.7;
constexpr qreal placeholderRadiusShare = 0.18;
constexpr qreal placeholderLineShare = 0.08;
constexpr qreal placeholderOpacity = 0.5;

struct Entry {
    const char* name;
    char32_t codepoint;
};

// System symbol name -> Material icon code point (the Material name in the comment). Sorted by
// name for the binary search below.
constexpr auto catalogue = std::to_array<Entry>({
    {"airpods", 0xe310}, // headset
    {"alarm", 0xe855}, // alarm
    {"alarm.fill", 0xe855}, // alarm
    {"alarm.waves.left.and.right.fill", 0xe858}, // alarm_on
    {"app", 0xe5c3}, // apps
    {"arrow.clockwise", 0xe5d5}, // refresh
    {"arrow.counterclockwise", 0xe042}, // replay
    {"arrow.down", 0xe5db}, // arrow_downward
    {"arrow.down.right.and.arrow.up.left", 0xf1cf}, // close_fullscreen
    {"arrow.up", 0xe5d8}, // arrow_upward
    {"arrow.up.forward.app", 0xe89e}, // open_in_new
    {"arrow.uturn.backward", 0xe166}, // undo
    {"backward.fill", 0xe020}, // fast_rewind
    {"battery.100", 0xe1a4}, // battery_full
    {"bolt.fill", 0xea0b}, // bolt
    {"book", 0xea19}, // menu_book
    {"bubble.left.and.bubble.right", 0xe0bf}, // forum
    {"calendar", 0xe935}, // calendar_today
    {"cart", 0xe8cc}, // shopping_cart
    {"chart.bar", 0xe26b}, // bar_chart
    {"chart.line.uptrend.xyaxis", 0xe8e5}, // trending_up
    {"chart.xyaxis.line", 0xe6e1}, // show_chart
    {"checklist", 0xe6b1}, // checklist
    {"checkmark", 0xe5ca}, // check
    {"checkmark.circle.fill", 0xe86c}, // check_circle
    {"chevron.down", 0xe5cf}, // expand_more
    {"chevron.left", 0xe5cb}, // chevron_left
    {"chevron.right", 0xe5cc}, // chevron_right
    {"chevron.up", 0xe5ce}, // expand_less
    {"circle", 0xe836}, // radio_button_unchecked
    {"clock", 0xe8b5}, // schedule
    {"cloud", 0xe2bd}, // cloud
    {"cloud.bolt.rain.fill", 0xe3e7}, // flash_on
    {"cloud.drizzle.fill", 0xe3ea}, // grain
    {"cloud.fill", 0xe2bd}, // cloud
    {"cloud.fog.fill", 0xe818}, // foggy
    {"cloud.hail.fill", 0xebdb}, // thunderstorm
    {"cloud.heavyrain.fill", 0xe798}, // water_drop
    {"cloud.moon.fill", 0xea46}, // nights_stay
    {"cloud.rain.fill", 0xf1ad}, // umbrella
    {"cloud.sleet.fill", 0xebd3}, // severe_cold
    {"cloud.snow.fill", 0xe810}, // cloudy_snowing
    {"cloud.sun", 0xe2bd}, // cloud
    {"cloud.sun.fill", 0xe3dd}, // filter_drama
    {"desktopcomputer", 0xe30c}, // desktop_windows
    {"doc", 0xe24d}, // insert_drive_file
    {"doc.text", 0xe873}, // description
    {"dock.rectangle", 0xe30e}, // dock
    {"dot.radiowaves.up.forward", 0xe1e2}, // wifi_tethering
    {"envelope", 0xe158}, // mail
    {"externaldrive", 0xe1db}, // storage
    {"folder", 0xe2c7}, // folder
    {"folder.fill", 0xe2c7}, // folder
    {"forward.fill", 0xe01f}, // fast_forward
    {"gearshape", 0xe8b8}, // settings
    {"globe", 0xe894}, // language
    {"hammer", 0xf10b}, // handyman
    {"hand.raised", 0xe925}, // pan_tool
    {"headphones", 0xf01f}, // headphones
    {"icloud.slash", 0xe2c1}, // cloud_off
    {"internaldrive", 0xe1c2}, // sd_storage
    {"keyboard", 0xe312}, // keyboard
    {"laptopcomputer", 0xe31e}, // laptop
    {"link", 0xe157}, // link
    {"list.bullet", 0xe241}, // format_list_bulleted
    {"list.bullet.circle.fill", 0xe896}, // list
    {"location.fill", 0xe569}, // near_me
    {"lock.fill", 0xe897}, // lock
    {"macwindow.on.rectangle", 0xe069}, // web_asset
    {"magicmouse", 0xe323}, // mouse
    {"magnifyingglass", 0xe8b6}, // search
    {"map", 0xe55b}, // map
    {"minus", 0xe15b}, // remove
    {"moon.stars.fill", 0xef44}, // bedtime
    {"music.note", 0xe405}, // music_note
    {"newspaper", 0xeb81}, // newspaper
    {"note.text", 0xf1fc}, // sticky_note_2
    {"paintbrush", 0xe3ae}, // brush
    {"pause.fill", 0xe034}, // pause
    {"photo", 0xe410}, // photo
    {"play.fill", 0xe037}, // play_arrow
    {"play.rectangle", 0xf06a}, // smart_display
    {"plus", 0xe145}, // add
    {"plus.circle.fill", 0xe147}, // add_circle
    {"plus.square.on.square", 0xe02e}, // library_add
    {"questionmark.circle", 0xe8fd}, // help_outline
    {"rectangle.and.hand.point.up.left", 0xe913}, // touch_app
    {"rectangle.dashed.badge.record", 0xec08}, // screenshot_monitor
    {"slider.horizontal.3", 0xe429}, // tune
    {"sparkle", 0xe65f}, // auto_awesome
    {"sparkles", 0xe65f}, // auto_awesome
    {"speaker.fill", 0xe04e}, // volume_mute
    {"speaker.wave.3.fill", 0xe050}, // volume_up
    {"square.2.layers.3d.fill", 0xe53b}, // layers
    {"square.grid.2x2", 0xe9b0}, // grid_view
    {"square.stack", 0xe3e0}, // filter_none
    {"star", 0xe838}, // star
    {"sun.max.fill", 0xe430}, // wb_sunny
    {"timer", 0xe425}, // timer
    {"trash", 0xe872}, // delete
    {"trash.fill", 0xe16c}, // delete_sweep
    {"video.fill", 0xe04b}, // videocam
    {"xmark", 0xe5cd}, // close
});

constexpr bool isSorted()
{
    for (std::size_t i = 1; i < catalogue.size(); ++i) {
        if (!(std::string_view(catalogue[i - 1].name) < std::string_view(catalogue[i].name)))
            return false;
    }
    return true;
}
static_assert(isSorted(), "the symbol catalogue must stay sorted by name, without repeats");

struct LoadedFont {
    QString family;
    QRawFont raw;
};

const LoadedFont& loadedFont()
{
    static const LoadedFont loaded = [] {
        LoadedFont result;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(fontFile));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        result.family = families.isEmpty() ? QString::fromLatin1(fontFamily) : families.first();
        result.raw = QRawFont(QString::fromLatin1(fontFile), 24);
        return result;
    }();
    return loaded;
}

} // namespace

std::optional<char32_t> Symbols::codepoint(QStringView name)
{
    const QByteArray utf8 = name.toUtf8();
    const std::string_view key(utf8.constData(), utf8.size());
    const auto found = std::lower_bound(catalogue.begin(), catalogue.end(), key,
        [](const Entry& entry, std::string_view wanted) { return std::string_view(entry.name) < wanted; });
    if (found == catalogue.end() || key != found->name)
        return std::nullopt;
    return found->codepoint;
}

QStringList Symbols::names()
{
    QStringList result;
    for (const Entry& entry : catalogue)
        result << QString::fromLatin1(entry.name);
    return result;
}

QFont Symbols::font(qreal pixelSize)
{
    QFont font(loadedFont().family);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    return font;
}

bool Symbols::hasGlyph(QStringView name)
{
    const auto code = codepoint(name);
    const QRawFont& raw = loadedFont().raw;
    return code && raw.isValid() && raw.supportsCharacter(*code);
}

QRectF Symbols::placeholderRect(const QRectF& box, qreal pixelSize)
{
    const qreal side = pixelSize * placeholderShare;
    return QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
}

void Symbols::draw(
    QPainter& painter, const QRectF& box, QStringView name, const QColor& color, qreal pixelSize)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (hasGlyph(name)) {
        // The glyph is drawn as a path so that fractional sizes stay exact.
        QRawFont raw = loadedFont().raw;
        raw.setPixelSize(pixelSize);
        const char32_t code = *codepoint(name);
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&code, 1));
        if (!glyphs.isEmpty()) {
            const QPainterPath path = raw.pathForGlyph(glyphs.first());
            // Material glyphs fill an em square; centre that square, not the ink, so that every
            // symbol sits on the same grid.
            const QPointF origin(
                box.center().x() - pixelSize / 2, box.center().y() - pixelSize / 2 + raw.ascent());
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawPath(path.translated(origin));
            painter.restore();
            return;
        }
    }
    const QRectF frame = placeholderRect(box, pixelSize);
    QColor line = color;
    line.setAlphaF(color.alphaF() * placeholderOpacity);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(line, std::max<qreal>(1, pixelSize * placeholderLineShare)));
    painter.drawRoundedRect(
        frame, frame.width() * placeholderRadiusShare, frame.width() * placeholderRadiusShare);
    painter.restore();
}

} // namespace pelvane
