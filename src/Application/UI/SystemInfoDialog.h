#pragma once

#include "Utility/UI/Dialog.h"

#include <QString>

#include <functional>

class ApplicationExtended_Interface;
class QGridLayout;
class QPushButton;
class QTextEdit;
class QUrl;

namespace WebUpdateNamespace
{
class WebUpdate;
}

// The support report: the program, Qt, the operating system, the screens
// and the update settings, as plain text the user can save or mail to the
// maker's support. The mail goes to the desktop's mail program with the
// report attached; where that fails, a mailto link carries the report in
// its body.
class SystemInfoDialog : public kvDialogs::Dialog
{
    Q_OBJECT

public:
    // Shows itself at once (buttons off) and fills the report afterwards,
    // with the settings of update where given (the window hands in the
    // update checker).
    SystemInfoDialog(
        ApplicationExtended_Interface* application, const WebUpdateNamespace::WebUpdate* update, QWidget* parent);
    ~SystemInfoDialog() override;

    QString GetSystemInfo() const;
    // The report's part on the platform and the update settings (those of
    // update, where given), its secrets masked as the rest of the report's:
    // the update address may carry a password or a token.
    static QString SettingsPart(const WebUpdateNamespace::WebUpdate* update);
    // The report as it is written to a file: Latin-1, characters outside
    // it as "?"; false with the reason when the file cannot be written.
    static bool WriteReport(const QString& report, const QString& path, QString* reason);
    // folder + "/SysInfo_<model>.txt", every "," of the model as "_".
    static QString ProposedFileName(const QString& folder, QString model);
    // The chosen name ending in ".txt" (another letter case replaced).
    static QString ReportFileName(QString chosen);
    static QString SupportAddress();
    // The mail link to the support with the whole report as its body.
    static QUrl MailtoUrl(const QString& report);
    // The private folder of the mail attachment in the user's cache folder.
    static QString AttachmentFolder();
    // The attachment of the report mailed last. It is kept once the mail
    // program has it, until the next mail or the end of the program.
    static QString AttachmentPath();
    // Removes that attachment; run when the application object ends.
    static void RemoveMailAttachment();
    // Writes the report (Latin-1) as the owner-only attachment file in
    // folder, which must be the user's own; false with the message.
    static bool CreateAttachmentFile(const QString& report, const QString& folder, QString* path, QString* reason);

    // Opens a mailto link; the desktop's by default (tests record it).
    void SetUrlOpener(std::function<bool(const QUrl&)> opener);

    void sendSystemInfoViaEmail(const QString& info);
    // Whether the link could be opened.
    bool sendEmailUsingMailtoProtocol(const QString& info);

signals:
    // The mail program took the report (true), or the mailto link was
    // offered instead (false).
    void emailHandedOver(bool byMailProgram);

private slots:
    void on_closeButton_clicked();
    void on_saveButton_clicked();
    void on_emailButton_clicked();

private:
    void setupUi();
    void retranslateUi();
    QString CollectSystemInfo() const;
    void ShowError(const QString& text) const;

    ApplicationExtended_Interface* m_app = nullptr;
    const WebUpdateNamespace::WebUpdate* m_update = nullptr;
    QString m_systemInfo;
    QGridLayout* gridLayout = nullptr;
    QTextEdit* textEdit = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* emailButton = nullptr;
    QPushButton* saveButton = nullptr;
    std::function<bool(const QUrl&)> m_urlOpener;
};
