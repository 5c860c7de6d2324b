#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

namespace pelvane {

// The content of a settings tab whose page is not built yet: the tab's name over "Not built yet", at
// the size the page asks for.
class SettingsPlaceholder final : public QWidget {
    Q_OBJECT
public:
    SettingsPlaceholder(const QString& title, QSize size, QWidget* parent = nullptr);

    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

} // namespace pelvane
