#pragma once

#include "widgets/kit/ViewEnvironment.h"

#include <QWidget>

#include <optional>

namespace pelvane {

// The corner radius the widget host picked for the widget it frames, handed down to the widget's
// card so that the card matches the host's clip. None outside a host.
inline const EnvironmentKey<std::optional<qreal>> widgetCornerRadius {};

// The standard background of a widget: a faint rounded card with a hairline inner border, filling
// the whole widget. Its radius is the surrounding `widgetCornerRadius`, else 0.24 of its own
// height (followed as it is resized).
class WidgetCard : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal ownCornerShare = 0.24;
    static constexpr qreal fillOpacity = 0.08;
    static constexpr qreal strokeOpacity = 0.08;
    static constexpr qreal strokeWidth = 0.5;

    explicit WidgetCard(QWidget* parent = nullptr);

    // The radius the card draws with where it is now.
    qreal cornerRadius() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace pelvane
