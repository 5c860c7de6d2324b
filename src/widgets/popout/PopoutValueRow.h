#pragma once

#include <QString>
#include <QWidget>

namespace pelvane {

class ElidedLabel;

// A label on the left and its value on the right in the secondary colour, with digits of one
// width; both on one line, in the surrounding font.
class PopoutValueRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumGap = 8;

    // Texts are shown as given.
    PopoutValueRow(const QString& label, const QString& value, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setValue(const QString& value);
    ElidedLabel* labelView() const { return m_label; }
    ElidedLabel* valueView() const { return m_value; }

protected:
    void changeEvent(QEvent* event) override;

private:
    ElidedLabel* m_label;
    ElidedLabel* m_value;
};

} // namespace pelvane
