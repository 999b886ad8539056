#pragma once

#include "Application/Controller/WebUpdate.h"
#include "Common/Controller/ProjectTypes.h"

#include <QDialog>

class ApplicationExtended_Interface;
class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;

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

private:
    QWidget* CreateProjectTab();
    QWidget* CreateUpdatesTab();
    QWidget* CreateGraphicsTab();
    QWidget* CreateCsvExportTab();
    QWidget* CreateControlsTab();
    QPushButton* CreateToggleButton(const char* objectName, const QString& text, QWidget* parent);
    QRadioButton* CreateRadioButton(const char* objectName, const QString& text, QWidget* parent);

    ApplicationExtended_Interface* m_application = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_loadLastProject = nullptr;
    QPushButton* m_newProjectWithExampleData = nullptr;
    QFrame* m_updateRadios = nullptr;
    QRadioButton* m_updateEveryNDays = nullptr;
    QRadioButton* m_updateAtProgramStart = nullptr;
    QRadioButton* m_updateNever = nullptr;
    QSpinBox* m_daysBetweenSearch = nullptr;
    QRadioButton* m_day = nullptr;
    QRadioButton* m_night = nullptr;
    QPushButton* m_splGradients = nullptr;
    QLabel* m_msaaCaption = nullptr;
    QSlider* m_msaa = nullptr;
    QRadioButton* m_csvComma = nullptr;
    QRadioButton* m_csvSemicolon = nullptr;
    QPushButton* m_comboBoxWheel = nullptr;
    QPushButton* m_scrollBackToZoomIn = nullptr;
    QPushButton* m_scrollBackToZoomOut = nullptr;
    QPushButton* m_leftButtonToRotate = nullptr;
    QPushButton* m_rightButtonToRotate = nullptr;
};
