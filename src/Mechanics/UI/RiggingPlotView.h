#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Controller/Units.h"
#include "ui_RiggingPlotView.h"

#include <QFont>
#include <QPrinter>
#include <QRectF>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class ApplicationExtended_Interface;
class ArrayViewWidget;
class C3dPlotMappingViewWidget;
class FlyingHardwareDetailsWidget;
class MainArrayController;
class PointSourceGroup;
class QAbstractButton;
class QPainter;
class RequiredSpaceWidget;
class SourceGroup_Abstract;
class ViewManager;
namespace Printout
{
class PageProgress;
}

// The rigging-plot page: the profile, required space and flying hardware
// of the selected main array, or a collision view of all sources, and the
// rigging printouts. The diagrams follow the selection themselves; the
// page keeps its captions, legend and buttons in step with it.
class RiggingPlotView : public QWidget
{
    Q_OBJECT

public:
    // The one-page printout of the selected main array: page geometry in
    // printer device pixels, fonts, the drawing cursor and every value of
    // the array as a finished text.
    struct PrintData
    {
        PrintData();
        ~PrintData();

        QRectF textRect;
        QFont fontSmallBold;
        QFont fontSmall;
        QFont fontLargeBold;
        int penWidth = 0;
        double pageWidth = 0.0;
        double pageHeight = 0.0;
        double posY = 0.0;
        double savedPosY = 0.0;
        double lineSpacing = 0.0;
        double lineHeight = 0.0;
        double labelWidth = 0.0;
        double marginLeft = 0.0;
        double column1LineX = 0.0;
        double column1TextX = 0.0;
        double column2LineX = 0.0;
        double column2TextX = 0.0;
        double column3LineX = 0.0;
        double column3TextX = 0.0;
        double diagramOffsetX = 0.0;
        double diagramWidth = 0.0;

        bool isHorizontal = false;
        bool isPair = false;
        bool isStacked = false;
        bool isOnCart = false;
        bool hasRiggingHardware = false;
        bool hasLowerFrame = false;
        int mounting = 0;

        QString arrayName;
        QString seriesAndMounting;
        QString loadState;
        QString loadUsage;
        QString loadLimitDescription;
        QString compressionLoadState;
        QString compressionLoadUsage;
        QString compressionLimitDescription;
        QString rearPickpointHole;
        QString frontPickpointHole;
        QString rearPickpointLoad;
        QString frontPickpointLoad;
        QString singlePickpointLoad;
        QString subName1;
        QString subName2;
        QString narrowTopName;
        QString wideTopName;
        QString horizontalAiming;
        QString frameAngle;
        QString distanceLeftRight;
        QString heightLabel;
        QString originZ;
        QString angleLabel;
        QString subCount1;
        QString subCount2;
        QString narrowTopCount;
        QString wideTopCount;
        QString totalWeight;
        QString singlePickpointHole;
        QString singlePickpointPosition;
        QString lowestEdgeHeight;
        QString originX;
        QString originY;
        QString rearPickpointX;
        QString rearPickpointY;
        QString frontPickpointX;
        QString frontPickpointY;
        QString pickpointDistanceX;
        QString pickpointDistanceY;
        QString singlePickpointX;
        QString singlePickpointY;
        QString depth;
        QString width;
        QString height;
    };

    // Without its widgets: SetupUi builds them.
    RiggingPlotView(ApplicationExtended_Interface* application, QWidget* parent);
    ~RiggingPlotView() override;

    void SetupUi();
    void Update();

    // The rigging plot of the selected main array (one page, nothing
    // without a selected main array), of all main arrays and point-source
    // groups, and of the selected point-source group.
    void Print(QPrinter* printer);
    void PrintAll(QPrinter* printer);
    void PrintPointSource(QPrinter* printer);
    void PrintPointSourceSettings(QPainter* painter, const QSharedPointer<PointSourceGroup>& group, int page) const;

    PrintData GatherPrintData(QSharedPointer<MainArrayController> array) const;

    // The frame of one page of a printout of several pages: header line,
    // title "caption name" with the subtitle beside it, the logo, and with
    // a page number other than -1 the footer "nn / total title".
    void printPage(QPainter* painter, QPageLayout::Orientation orientation, const QString& caption, const QString& name,
        const QString& subtitle, int pageNumber) const;
    // The pages PrintAll prints, counted by laying them out without
    // drawing.
    int PageCountOfAllSources(QPrinter* printer) const;

    // Where a run of up to 34 cabinets of a point-source group stands on
    // the cabinet-layout pages: page from 0 (of those pages), slot 0..2.
    struct CabinetRun
    {
        int group = 0;
        int run = 0;
        int page = 0;
        int slot = 0;
    };
    // Groups of up to 34 cabinets share a page three at a time; a larger
    // group starts a page of its own and goes on over as many pages as it
    // needs.
    static QList<CabinetRun> PlanCabinetLayout(const QList<int>& cabinetCounts);
    // "Load OK" up to 100 % of the load limit, and the percentage.
    static QString LoadStateText(double percentOfLimit);
    static QString LoadUsageText(double percentOfLimit);

    // squeezed: the short form, where the long one would not show whole.
    QString GetLegendFrameTopText(bool lowestFrame, Trevalo::Mounting mounting, bool squeezed = false) const;
    QString GetLegendFrameTopTooltip(bool lowestFrame, Trevalo::Mounting mounting) const;

    C3dPlotMappingViewWidget* GetCollisionView() const { return m_collisionView; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnDisplayButtonClicked(QAbstractButton* button);
    void OnApplicationReset();
    void OnDayModeChanged(bool dayMode);
    void OnSourceGroupAdded(QSharedPointer<SourceGroup_Abstract> pSourceGroup);
    void OnSourceGroupRemoved(QSharedPointer<SourceGroup_Abstract> pSourceGroup);
    void OnSourcesSelected(QList<QSharedPointer<SourceGroup_Abstract>> selectedSources);
    void OnMechanicsChanged();
    void OnUpdateShowAllButtonNeeded();
    void OnPairChanged();
    void OnMountingChanged();
    void OnLegendAndCaptionUpdateNeeded();
    void on_pbTop_clicked();
    void on_pbSide_clicked();
    void on_pbEnd_clicked();
    void on_pbIsometric_clicked();
    void on_pbSourceDispersion_toggled(bool checked);
    void on_pbSolid_toggled(bool checked);
    void on_pbAllSources_StateChanged(Qt::CheckState show);

private:
    void FullRefresh();
    void AddSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group);
    void RemoveSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group);
    void CreatePopupMenus();
    void InitializeToolTips();
    void UpdateIcons(bool dayMode);
    void UpdateLegend(bool dayMode);
    void FitLegendTexts();
    void UpdateDiagramCaptions();
    void UpdateSelectedSourceOverallDimensions();
    void UpdateShowAllButton();
    void UpdateTabButtons();
    void SetViewDirection(int direction);
    bool IsDayMode() const;
    QSharedPointer<SourceGroup_Abstract> SelectedSource() const;

    // Sections of the selected array's printout, top to bottom in their
    // column; each moves data.posY.
    void PrintHeader(PrintData& data, QPainter& painter) const;
    void PrintTitleBar(PrintData& data, QPainter& painter) const;
    void PrintArraySettings(PrintData& data, QPainter& painter) const;
    void PrintPickPoints(QSharedPointer<MainArrayController> array, PrintData& data, QPainter& painter) const;
    void PrintArrayOverallDimensions(
        QSharedPointer<MainArrayController> array, PrintData& data, QPainter& painter) const;
    void PrintComments(PrintData& data, QPainter& painter) const;
    void PrintNotice(PrintData& data, QPainter& painter) const;
    void PrintLoad(QSharedPointer<MainArrayController> array, PrintData& data, QPainter& painter) const;
    void PrintArrayView(PrintData& data, QPainter& painter) const;
    void PrintRequiredSpaceDiagram(QSharedPointer<MainArrayController> array, PrintData& data, QPainter& painter) const;
    void PrintRequiredSpaceDiagramLegend(PrintData& data, QPainter& painter) const;
    void PrintFlyingHardwareDetails(PrintData& data, QPainter& painter) const;

    // The pages of PrintAll on the painter, or with a null painter only
    // counted; returns the number of pages. A printout's progress gives
    // the window a turn between pages; its Cancel ends the pages there.
    int LayOutAllSources(QPrinter* printer, QPainter* painter, Printout::PageProgress* progress = nullptr) const;
    // One main array's block of the pages of all sources, from the cursor
    // y down; returns the cursor below it. w: printable width, s: line
    // spacing, f: line height, t: thin rule width, all device pixels.
    double DrawArrayBlock(QPainter& painter, double w, double s, double f, int t, Units::MeasuringUnits units,
        const QSharedPointer<MainArrayController>& array, double y) const;

    Ui_CRiggingPlotViewClass m_ui;
    ApplicationExtended_Interface* m_application = nullptr;
    ArrayViewWidget* m_arrayViewWidget = nullptr;
    FlyingHardwareDetailsWidget* m_flyingHardwareDetailsWidget = nullptr;
    RequiredSpaceWidget* m_requiredSpaceWidget = nullptr;
    C3dPlotMappingViewWidget* m_collisionView = nullptr;
    ViewManager* m_viewManager = nullptr;
    // The legend's labels with the long and the short forms of their texts.
    struct LegendText
    {
        QLabel* label = nullptr;
        QString longText;
        QString shortText;
    };
    QVector<LegendText> m_legendTexts;
    bool m_built = false;
    // The user clicked the collision view (else a selection turned to it).
    bool m_collisionViewChosen = false;
};
