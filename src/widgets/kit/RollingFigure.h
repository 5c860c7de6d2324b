#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace pelvane {

class RollingText;

// The roll of a view's figure, made when the view is first given one: the view passes every change
// of its text through here and draws with `rolling()` once there is one.
class RollingFigure {
public:
    // The view must outlive this (a member of the view does); it owns the roll.
    explicit RollingFigure(QWidget& view);

    RollingText* rolling() const { return m_rolling; }
    // Puts `text` in `shown`, the view's own copy of its text. With a value it is a figure whose
    // changed characters roll while the view is in sight; without one any roll ends and the text
    // shows at once. True when the text changed, and the view has to be laid out and drawn anew.
    bool replace(QString& shown, QString text, std::optional<double> value = std::nullopt);

private:
    QWidget& m_view;
    RollingText* m_rolling = nullptr;
};

} // namespace pelvane
