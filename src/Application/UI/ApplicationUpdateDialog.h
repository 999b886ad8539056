#pragma once

#include "Utility/UI/Dialog.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace WebUpdateNamespace
{
// Tells that a new version is available and offers "Now" (accepts, then
// nowClicked), "Rel. notes" (releaseNotesClicked, the dialog stays open)
// and "Cancel" (rejects, then cancelClicked).
class ApplicationUpdateDialog : public kvDialogs::Dialog
{
    Q_OBJECT

public:
    explicit ApplicationUpdateDialog(QWidget* parent);

    void setDialogText(const QString& text);
    void setDialogInformativeText(const QString& text);
    // An empty text changes nothing; otherwise "Note: " and the text are
    // shown in the last row.
    void setDialogDetailedText(const QString& text);
    void retranslateUI();

signals:
    void cancelClicked();
    void helpRequested(const QString& anchor);
    void laterClicked();
    void releaseNotesClicked();
    void nowClicked();

private slots:
    void OnNowClicked();
    void OnLaterClicked();
    void OnReleaseNotesClicked();
    void OnCancelClicked();
    void OnHelpClicked();

private:
    QGridLayout* m_layout = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_detailedText = nullptr;
    QLabel* m_informativeText = nullptr;
    QPushButton* m_now = nullptr;
    QPushButton* m_releaseNotes = nullptr;
    QPushButton* m_cancel = nullptr;
};
} // namespace WebUpdateNamespace
