#pragma once

#include "Utility/UI/TableView.h"

#include <QList>

class ApplicationExtended_Interface;
class AudioNetworkDevice_Abstract;
class IoChannel;

// What the two channel tables of a network device share: the look, the
// fixed column widths with a stretching last column, a selection that
// never stays empty while there are rows, the page walk passed on, and
// Delete or Backspace resetting the selected channels after a question.
class IoChannelTableView_Abstract : public TableView
{
    Q_OBJECT

public:
    IoChannelTableView_Abstract(ApplicationExtended_Interface* application, QWidget* parent);

    void SetAudioNetworkDevice(AudioNetworkDevice_Abstract* device);
    AudioNetworkDevice_Abstract* GetAudioNetworkDevice() const { return m_device; }
    virtual void RecreateTable() = 0;
    void SetMultiSelectionEnabled(bool enabled);
    // The channel numbers of the selected rows, in the selection's order.
    QList<int> GetSelectedChannelsIds() const;
    void UpdateRow(int row);

signals:
    void TableSelectionChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // Fixed widths for every column but the last, which stretches from
    // its given width.
    void SetupColumns(const QList<int>& widths);
    // Selects the rows of the channels, the first one current, without
    // running the selection handler.
    void SelectRowsOfChannels(const QList<IoChannel*>& channels);
    void ClearAllLineEditorsSelection();
    void ConnectSelection();
    // The connection to the application's reset, when there is one.
    void ConnectApplicationReset();

    virtual int RowOfChannel(IoChannel* channel) const = 0;
    virtual IoChannel* ChannelOfRow(int row) const = 0;
    // The channel selected when the selection would become empty.
    virtual IoChannel* FirstChannel() const = 0;
    // The channels whose selection flags follow the rows.
    virtual QList<IoChannel*> FlaggedChannels() const = 0;
    virtual void ResetPatches(const QList<int>& channelIds) = 0;

    ApplicationExtended_Interface* m_application = nullptr;
    AudioNetworkDevice_Abstract* m_device = nullptr;

protected slots:
    virtual void OnApplicationReset() = 0;
    void OnTableSelectionChanged();
};
