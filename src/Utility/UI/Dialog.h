#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QPoint>
#include <QString>

class DialogButtonBar;
class QFrame;
class QGridLayout;
class QLayout;

namespace kvDialogs
{
class DialogTitleBar;

// The common frame of the application's larger dialogs: an optional title
// bar of its own, a content area that the derived dialog fills (framed or
// not) and a button bar whose buttons carry the default button style.
class Dialog : public QDialog
{
    Q_OBJECT

public:
    // The fourth switch has no effect.
    Dialog(int width, int height, bool showButtonBar, bool showTitleBar, bool frameless, bool, bool fixedSize,
        QWidget* parent);
    // 540 x 360, button bar, no title bar, framed, fixed size.
    explicit Dialog(QWidget* parent);

    void setContentLayout(QLayout* layout);
    void setContentLayoutNoFrame(QLayout* layout);

    void addButton(QAbstractButton* button, QDialogButtonBox::ButtonRole role);
    // InvalidRole without a button box.
    QDialogButtonBox::ButtonRole buttonRole(QAbstractButton* button) const;

    // An empty title becomes "Dialog".
    void setDialogTitle(const QString& title);
    void hideTitlebar(bool hide);
    void hideButtonbar(bool hide);
    DialogTitleBar* titleBar() const;
    bool fixedDialogSize() const;
    bool fixedDialogPosition() const;
    // Stores the flag only: the size was applied by the constructor.
    void setFixedDialogSize(bool fixed);
    void setFixedDialogPosition(bool fixed);

signals:
    void clicked(QAbstractButton* button);
    void helpRequested(QString anchor);

public slots:
    // Every button of the box ends here, once per click: accept and yes
    // roles accept, reject and no roles reject, destructive and reset
    // roles close.
    virtual void OnDialogButtonBoxClicked(QAbstractButton* button);
    virtual void OnHelpRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // Empty in the base; dialogs that offer help set it.
    QString m_helpAnchor;

private:
    void setupDialog(int width, int height, bool showButtonBar, bool showTitleBar, bool frameless);

    QGridLayout* m_gridLayout = nullptr;
    DialogTitleBar* m_titleBar = nullptr;
    QWidget* m_contentWidget = nullptr;
    QFrame* m_mainFrame = nullptr;
    QFrame* m_contentFrame = nullptr;
    DialogButtonBar* m_buttonBar = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    QPoint m_pressPosition;
    bool m_fixedSize = true;
    bool m_fixedPosition = false;
    bool m_buttonPressed = false;
};
} // namespace kvDialogs
