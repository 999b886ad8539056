#pragma once

#include "Utility/UI/Dialog.h"

#include <QString>

class QPushButton;
class QTextBrowser;

// An agreement the user accepts before using a part of the program: its
// HTML text to read, "I agree", "I disagree" and "Save a copy..." (the PDF
// when it is shipped, else the HTML). Accepted means agreed. A text that is
// missing from the installation cannot be agreed to: the dialog says so and
// offers only "I disagree".
class AgreementDialog : public kvDialogs::Dialog
{
    Q_OBJECT

public:
    AgreementDialog(const QString& title, const QString& htmlPath, const QString& pdfPath, QWidget* parent);

    // True when the agreement's text was found and shown.
    bool HasText() const;
    QPushButton* GetAgreeButton() const;
    QPushButton* GetDisagreeButton() const;
    QPushButton* GetSaveCopyButton() const;

    // Copies the agreement's document (the PDF when shipped, else the
    // HTML) to target, replacing a file there; false with the reason when
    // that fails.
    bool SaveCopy(const QString& target, QString* reason) const;
    // The document a copy is made of.
    QString GetCopySource() const;

private:
    void OnSaveCopyRequested();

    QString m_htmlPath;
    QString m_pdfPath;
    bool m_hasText = false;
    QTextBrowser* m_text = nullptr;
    QPushButton* m_agree = nullptr;
    QPushButton* m_disagree = nullptr;
    QPushButton* m_saveCopy = nullptr;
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
