#pragma once

#include <QString>
#include <QWidget>

namespace pelvane {

class ElidedLabel;

// A titled part of a popout: a small secondary caption on one line above its content, across the whole width.
class PopoutSection final : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 6;

    // The title is shown as given. The section takes ownership of `content`.
    PopoutSection(const QString& title, QWidget* content, QWidget* parent = nullptr);

    ElidedLabel* titleLabel() const { return m_title; }
    QWidget* content() const { return m_content; }

private:
    ElidedLabel* m_title;
    QWidget* m_content;
};

} // namespace pelvane
