#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class ProjectServiceProvider_Interface;
class QDomElement;

// The views whose properties the view manager keeps apart.
enum ViewPropertiesType : int
{
    Plot3dTab = 1
};

// The view and simulation properties of one project.
class ViewManager : public QObject
{
    Q_OBJECT

public:
    ViewManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    ViewManager& operator=(const ViewManager& other);

    void ConnectSignals();
    // Resets every view and simulation setting.
    void Clear();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    Trevalo::ReturnData Read(const QString& connectionName);
    // The view and simulation properties of an older XML project, from its
    // root element.
    Trevalo::ReturnData ReadXml(const QDomElement& root);
    Trevalo::ReturnData Write(const QString& connectionName);

    // dBu.
    double GetSignalLevel() const;
    void SetSignalLevel(double levelDbu);
    // 0 linear, 1 A, 2 C.
    int GetBroadBandSignalWeighting() const;
    // Hz.
    QList<double> GetGainReductionFrequencies() const;
    void SetGainReductionFrequencies(const QList<double>& frequencies);
    // -1 "BB pink", -2 "BB IEC", otherwise empty.
    QString GetBroadbandTextShort(double frequency) const;
    bool ShowSplGradients() const;
    void SetShowSplGradients(bool show);
    double GetResolution(ViewPropertiesType type) const;
    void SetResolution(ViewPropertiesType type, double resolution);
    quint64 GetSourceForAlignmentId() const;
    void SetSourceForAlignmentId(quint64 id);
    // The cabinet of the alignment source chosen for alignment; 0 for none.
    quint64 GetLoudspeakerForAlignmentId() const;
    void SetLoudspeakerForAlignmentId(quint64 id);
    // Emits BroadBandSignalWeightingChanged on a change.
    void SetBroadBandSignalWeighting(int weighting);
    // The venue origin (m) that the venue bounds are taken around; moves
    // below 0.001 m in every axis are ignored.
    Point GetVenueOrigin() const;
    void SetVenueOrigin(const Point& origin);
    QString GetVenueComment() const;
    void SetVenueComment(const QString& comment);

signals:
    void Modified();
    void SignalLevelChanged(double levelDbu);
    void BroadBandSignalWeightingChanged(int weighting);
    void GainReductionFrequenciesChanged();
    void ShowSplGradientsChanged(bool show);
    void VenueOriginChanged();
    void VenueCommentChanged();

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    double m_signalLevel = 0.0;
    int m_broadbandWeighting = 0;
    QList<double> m_gainReductionFrequencies;
    bool m_showSplGradients = false;
    QMap<int, double> m_resolutions;
    quint64 m_sourceForAlignmentId = 0;
    quint64 m_loudspeakerForAlignmentId = 0;
    Point m_venueOrigin;
    QString m_venueComment;
};
