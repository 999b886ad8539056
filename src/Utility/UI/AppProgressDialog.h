#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// The application-modal window of a long operation: a status text, a bar,
// an "Ok" button and, for an operation that can stop, "Cancel". The work
// runs in the GUI thread between the calls, so every update is painted at
// once and pending events are processed (a press of Cancel among them).
// When it closes, the window that had the keyboard before has it again.
class AppProgressDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AppProgressDialog(QWidget* parent);

    // Shown from the next SetProgressInformation on.
    void SetStatusText(const QString& text);
    // The bar keeps its 0 to 100 range: the bounds only decide whether a
    // value is taken. Reaching the maximum without the Ok button closes
    // the dialog.
    void SetProgressInformation(int minimum, int maximum, int value, bool visible, bool okVisible, bool okEnabled);
    // Shows Cancel, or hides it, and forgets an earlier press.
    void SetCancellable(bool cancellable);
    bool IsCancelled() const;

signals:
    void Hidden();

public slots:
    void OnOkButtonClicked();
    void OnCancelButtonClicked();

protected:
    // Escape closes the window only once the operation is over (Ok shown);
    // while it runs, Escape is Cancel where the operation can stop, and
    // any other key (or Escape where it cannot) is named in the status as
    // not taken.
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetupUi();
    void Update();

    QProgressBar* m_progressBar = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    bool m_cancellable = false;
    bool m_cancelled = false;
    bool m_visible = false;
    bool m_shown = false;
    bool m_okVisible = false;
    bool m_okEnabled = false;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    QString m_statusText;
    // The last key refused while the operation runs, as shown; cleared
    // with a new status and when the window closes.
    QString m_refusedKey;
    // The status last given to the label.
    QString m_statusShown;
};
