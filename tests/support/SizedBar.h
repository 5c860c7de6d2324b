#pragma once

#include <QSize>
#include <QWidget>

namespace pelvane {

// A stand-in for the bar view: it asks for the size the test gives it.
class SizedBar final : public QWidget {
public:
    explicit SizedBar(QSize size = {400, 60})
        : m_size(size)
    { }
    QSize sizeHint() const override { return m_size; }
    void resizeTo(QSize size)
    {
        m_size = size;
        updateGeometry();
    }

private:
    QSize m_size;
};

} // namespace pelvane
