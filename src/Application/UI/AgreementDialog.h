#pragma once

#include "Utility/UI/Dialog.h"

#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;
class QTextBrowser;

// An agreement the user accepts before using the program or one of its
// services: its HTML text to read, "Agree", "Disagree" and "Save" (a copy
// of the shipped PDF edition, or the text shown as a plain-text file).
// Accepted means agreed; the window has no close button, so it ends only
// through its buttons or Escape (rejected). A text that cannot be read
// cannot be agreed to.
class AgreementDialog : public kvDialogs::Dialog
{
    Q_OBJECT

public:
    // What differs between the agreements; %1 in the texts is the
    // application's name.
    struct Texts
    {
        QString windowTitle;
        QString caption;
        QString agreeToolTip;
        QString disagreeToolTip;
        QString saveToolTip;
        QString openFailure;
        // File name after the documents folder, "/" included.
        QString proposedName;
        QString textFileFailure;
    };
    static Texts LicenseTexts();
    static Texts VenueDatabaseTexts();

    AgreementDialog(const Texts& texts, const QString& htmlPath, const QString& pdfPath, QWidget* parent);

    // True when the agreement's text was read and shown.
    bool HasText() const;
    QPushButton* GetAgreeButton() const;
    QPushButton* GetDisagreeButton() const;
    QPushButton* GetSaveCopyButton() const;

    static QString PdfFilter();
    static QString TextFilter();
    // Saves the agreement under target as the user chose it in the save
    // dialog: with the PDF filter a copy of the PDF edition under a name
    // ending in ".pdf", else the text shown (Latin-1, "?" for other
    // characters) under a name ending in ".txt". The file is written
    // beside the target and renamed over it, so a failed save leaves the
    // target as it was. False with the message to show in reason;
    // savedAs gets the name written.
    bool SaveCopy(const QString& target, const QString& selectedFilter, QString* reason, QString* savedAs) const;
    // The PDF edition a copy is made of.
    QString GetCopySource() const;

public slots:
    void OnDialogButtonBoxClicked(QAbstractButton* button) override;

private:
    void setupUi(const QString& htmlPath);
    void retranslateUi();
    void saveEula();
    QString ApplicationName() const;

    Texts m_texts;
    QString m_pdfPath;
    bool m_hasText = false;
    QGridLayout* m_layout = nullptr;
    QLabel* m_caption = nullptr;
    QTextBrowser* m_text = nullptr;
    QPushButton* m_agree = nullptr;
    QPushButton* m_disagree = nullptr;
    QPushButton* m_save = nullptr;
};

// The licence agreement of the program ("EULA.htm", "EULA.pdf" of the
// shipped documents).
class EulaDialog : public AgreementDialog
{
    Q_OBJECT

public:
    explicit EulaDialog(QWidget* parent);
};

// The venue database's service agreement
// ("ServiceAgreementVenueDatabase.htm" and ".pdf").
class VenueDatabaseEulaDialog : public AgreementDialog
{
    Q_OBJECT

public:
    explicit VenueDatabaseEulaDialog(QWidget* parent);
};
