#pragma once

#include "core/layout/DockLayout.h"
#include "core/layout/ProfileColor.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace pelvane {

// The announcement of a Dock switch, floating just outside the bar: the Dock's colour dot, its name
// and, for the first nine Docks, the keyboard shortcut (Ctrl+Alt+digit) that selects it. White
// on a dark capsule, at its natural size; it never takes the pointer.
class ProfileChip final : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString name; // the text shown
        std::optional<ProfileColor> color;
        std::optional<int> number; // the Dock's position in the profile list, from 1

        // The chip for the toast text: the active Dock's colour and position.
        static Fields from(const QString& toast, const DockLayout& layout);

        friend bool operator==(const Fields&, const Fields&) = default;
    };

    static constexpr qreal dotDiameter = 8;
    static constexpr qreal spacing = 8;
    static constexpr qreal nameFontSize = 13;
    static constexpr qreal hintFontSize = 11;
    static constexpr qreal hintHorizontalPadding = 5;
    static constexpr qreal hintVerticalPadding = 1;
    static constexpr qreal hintCornerRadius = 4;
    static constexpr qreal hintOpacity = 0.18;
    static constexpr qreal horizontalPadding = 12;
    static constexpr qreal verticalPadding = 6;
    static constexpr qreal backgroundOpacity = 0.75;
    // Docks past this number have no shortcut.
    static constexpr int lastShortcutNumber = 9;

    explicit ProfileChip(Fields fields = {}, QWidget* parent = nullptr);

    const Fields& fields() const { return m_fields; }
    void setFields(Fields fields);

    // The shortcut of the Docks that have one ("Ctrl+Alt+2", in the platform's own words), else none.
    static std::optional<QString> shortcutHint(std::optional<int> number);

    // Where the pieces are drawn, in the chip's coordinates, at its ideal size; the dot and the
    // hint are empty when the chip has none.
    QRectF dotRect() const;
    QRectF nameRect() const;
    QRectF hintRect() const;

    // The natural size in fractional points.
    QSizeF idealSize() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Metrics;
    Metrics metrics() const;

    Fields m_fields;
};

} // namespace pelvane
