#pragma once

#include "Application/Controller/WebUpdate.h"
#include "Common/Controller/ProjectTypes.h"

#include <QDialog>

#include <memory>

class ApplicationExtended_Interface;
class QAbstractButton;
class QShortcut;
class QTabWidget;
class Ui_preferencesDialogClass;

// The program-wide preferences: projects at program start, the update
// schedule, the colour scheme and antialiasing, the CSV separator and the
// mouse controls. The dialog keeps no preferences of its own: the main
// window fills it through the setters, runs it and, when it was accepted,
// reads every value back through the getters and stores it.
class PreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    PreferencesDialog(ApplicationExtended_Interface* application, QWidget* parent);
    ~PreferencesDialog() override;

    // Any mode but at program start (1) and every N days (2) shows "Never".
    void SetWebUpdateMode(WebUpdateNamespace::WebUpdateMode mode);
    WebUpdateNamespace::WebUpdateMode GetWebUpdateMode() const;
    void SetWebUpdateDaysBetweenSearch(int days);
    int GetWebUpdateDaysBetweenSearch() const;
    void SetDayMode(bool dayMode);
    bool IsDayMode() const;
    // Carried from the setter to the getter; its switch is not shown.
    void SetSplGradients(bool gradients);
    bool GetSplGradients() const;
    // Samples per pixel, a multiple of 4 up to 16 (0 off); other values
    // are ignored.
    void SetMSAAValue(int samples);
    int GetMSAAValue() const;
    // A tab index outside the tabs is ignored.
    void SetCurrentIndex(int index);
    void SetLoadLastProjectOnProgramStart(bool load);
    bool IsLoadLastProjectOnProgramStart() const;
    void SetStartNewProjectWithExampleData(bool exampleData);
    bool IsStartNewProjectWithExampleData() const;
    // Values other than comma and semicolon are ignored.
    void SetCsvSeparator(Trevalo::CsvSeparator separator);
    Trevalo::CsvSeparator GetCsvSeparator() const;
    void SetSpinComboBoxesByWheel(bool byWheel);
    bool SpinComboBoxesByWheel() const;
    void SetScrollBackToZoomOut(bool zoomOut);
    bool ScrollBackToZoomOut() const;
    void SetRightButtonToRotate(bool rightButton);
    bool RightButtonToRotate() const;

    QTabWidget* GetTabWidget() const;

    // The help page of the dialog.
    static QString HelpPage();

public slots:
    void OnHelpRequested();
    void on_rbtnAlways_clicked();
    void on_rbtnDays_clicked();
    void on_rbtnNever_clicked();
    void on_sliderMSAA_valueChanged(int value);
    // Exactly one button of each pair is checked; a click on the checked
    // one leaves it checked.
    void OnMouseWheelScrollDirectionGroupClicked(QAbstractButton* button);
    void OnRotationControlGroupClicked(QAbstractButton* button);

private:
    void ConnectSignals();
    void SetToolTips();
    void SetTipLabelTexts();

    std::unique_ptr<Ui_preferencesDialogClass> m_ui;
    ApplicationExtended_Interface* m_application = nullptr;
    QShortcut* m_helpShortcut = nullptr;
};
