#pragma once

#include "core/items/DockItem.h"
#include "dock/links/LinkIconMode.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace pelvane {

class DockModel;
class PopoutSegmentsBase;

// The form of the "Edit Link" window: a link's name, address and icon. Nothing is written before
// Save, except a custom image, which the image chooser stores at once.
class LinkEditor final : public QWidget {
    Q_OBJECT
public:
    static constexpr int formWidth = 420;
    static constexpr int formHeight = 280;
    static constexpr int columnWidth = 36;
    static constexpr int cellSize = 32;
    static constexpr int symbolPixelSize = 15;
    static constexpr int symbolColumns = 8;

    LinkEditor(DockItem item, DockModel& model, std::function<void()> dismiss, QWidget* parent = nullptr);

    // The URL text an address stands for: trimmed of spaces and tabs, with "https://" in front when
    // it holds no "://"; none when empty or when it does not parse as a URL with a scheme.
    static std::optional<QString> parsedURL(const QString& address);

    std::optional<QString> parsedURL() const;
    // The Name field's prompt: the host of the address, else "Name".
    QString placeholder() const;
    // The link as the model has it now, else as it was when the editor opened.
    DockItem current() const;

    LinkIconMode mode() const { return m_mode; }
    void setMode(LinkIconMode mode);
    const QString& symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* addressField() const { return m_address; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* imageButton() const { return m_image; }
    QAbstractButton* modeButton(LinkIconMode mode) const;

    // Writes the form to the model and closes the window; does nothing while the address does not
    // parse.
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    DockItem m_item;
    DockModel& m_model;
    std::function<void()> m_dismiss;
    LinkIconMode m_mode = LinkIconMode::favicon;
    QString m_symbol;

    QLineEdit* m_name;
    QLineEdit* m_address;
    PopoutSegmentsBase* m_modePicker;
    QList<QAbstractButton*> m_modes;
    QStackedWidget* m_pages;
    QWidget* m_grid;
    QPushButton* m_image;
    QPushButton* m_cancel;
    QPushButton* m_save;
};

} // namespace pelvane
