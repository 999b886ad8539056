#pragma once

#include "Common/Controller/MessageBoxValues.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kvDialogs
{
// The application's own message box: an icon, a plain text (HTML that may
// hold links when the icon flags hold RichText), an area for extra content
// and a row of standard or custom buttons. A plain text from outside shows
// its direction-changing and zero-width characters as marks and is cut
// where it would not fit the screen (UiUtilities::FittedPlainText); the
// caller keeps the whole (IsTextCut says when to log it). The result of exec() is the id of
// the button that ended it: the standard button's id, 0 for a button
// registered with 0, Cancel for Escape and the window's close button.
class TrevaloMessageBox : public QDialog, public Trevalo::MessageBoxValues
{
    Q_OBJECT

public:
    Q_DECLARE_FLAGS(Icons, Icon)
    Q_DECLARE_FLAGS(StandardButtons, StandardButton)

    TrevaloMessageBox(const QString& applicationName, const QString& text, const QString& title, Icons icon,
        StandardButtons buttons, QWidget* parent);
    TrevaloMessageBox(const QString& applicationName, QWidget* parent);
    ~TrevaloMessageBox() override;

    void SetIcon(Icons icon);
    // An empty title becomes "Message".
    void SetMessageTitle(const QString& title);
    QString GetMessageTitle() const;
    void SetMessageText(const QString& text);
    // The text as the box shows it.
    QString GetMessageText() const;
    // True when the text shown is not the whole text given.
    bool IsTextCut() const { return m_textCut; }
    void SetStandardButtons(StandardButtons buttons);
    // Null is returned at once for a null button. Custom buttons are
    // usually registered with NoButton.
    QAbstractButton* AddButton(QAbstractButton* button, QDialogButtonBox::ButtonRole role, StandardButton id);
    StandardButton FindStandardButton(QPushButton* button) const;
    void SetDefaultButton(StandardButton id);
    QAbstractButton* GetClickedButton() const;
    StandardButton GetSelectedButton() const;
    // The box keeps its own layout.
    void setLayout(QLayout*) {}

    // True for the ids of the standard-button table (and 0): a click on a
    // button with such an id ends the box.
    static bool IsKnownButtonId(int id);

signals:
    void helpRequested(QString link);
    void clicked(QAbstractButton* button);

public slots:
    virtual void addLayout(QBoxLayout* layout, int stretch = 0);
    virtual void addWidget(QWidget* widget, int stretch = 0);
    virtual void insertLayout(int index, QBoxLayout* layout, int stretch = 0);
    virtual void insertWidget(int index, QWidget* widget, int stretch = 0);
    virtual void OnDialogButtonBoxClicked(QAbstractButton* button);
    void OnContentLinkActivated(const QString& link);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The keys start on the default button, also where the text's links
    // come first in the walk: Return answers, it opens no link.
    void showEvent(QShowEvent* event) override;

private:
    void SetupMessageBox();
    void FinishConstruction();

    QString m_applicationName;
    QVBoxLayout* m_customContentLayout = nullptr;
    QHash<QPushButton*, StandardButton> m_buttons;
    QDialogButtonBox* m_buttonBox = nullptr;
    QLabel* m_textLabel = nullptr;
    QLabel* m_iconLabel = nullptr;
    StandardButton m_selectedButton = NoButton;
    QAbstractButton* m_clickedButton = nullptr;
    bool m_textCut = false;
};
} // namespace kvDialogs

Q_DECLARE_OPERATORS_FOR_FLAGS(kvDialogs::TrevaloMessageBox::Icons)
Q_DECLARE_OPERATORS_FOR_FLAGS(kvDialogs::TrevaloMessageBox::StandardButtons)
