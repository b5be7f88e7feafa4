#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class ScreenshotItem;

// What the library's detail pane shows of the selected capture, following the record and
// the retention settings: the seven detail rows, the pin button, whether there is a summary,
// and which of its three boxes the recognised text takes. Main thread only.
class LibraryDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/AppSettings.h")
    Q_MOC_INCLUDE("model/ScreenshotItem.h")
    Q_PROPERTY(ScreenshotItem *item READ item WRITE setItem NOTIFY itemChanged FINAL)
    Q_PROPERTY(AppSettings *settings READ settings WRITE setSettings NOTIFY settingsChanged FINAL)
    // {title, value} for "File", "Source App", "Captured", "Dimensions", "Size", "Mode" and
    // "Auto-Delete", in this order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged FINAL)
    Q_PROPERTY(QString pinTitle READ pinTitle NOTIFY pinChanged FINAL)
    Q_PROPERTY(QString pinSymbol READ pinSymbol NOTIFY pinChanged FINAL)
    Q_PROPERTY(bool summaryShown READ summaryShown NOTIFY recognitionChanged FINAL)
    Q_PROPERTY(bool copyTextShown READ copyTextShown NOTIFY recognitionChanged FINAL)
    Q_PROPERTY(TextBox textBox READ textBox NOTIFY recognitionChanged FINAL)

public:
    // The recognised text's box: the text, "No readable text detected…", or the progress
    // of a recognition that has not finished.
    enum class TextBox { text, noText, analyzing };
    Q_ENUM(TextBox)

    explicit LibraryDetailState(QObject *parent = nullptr);

    ScreenshotItem *item() const { return m_item; }
    void setItem(ScreenshotItem *item);
    AppSettings *settings() const { return m_settings; }
    void setSettings(AppSettings *settings);

    QVariantList rows() const;
    QString pinTitle() const;
    QString pinSymbol() const;
    bool summaryShown() const;
    bool copyTextShown() const;
    TextBox textBox() const;

signals:
    void itemChanged();
    void settingsChanged();
    void rowsChanged();
    void pinChanged();
    void recognitionChanged();

private:
    void recordChanged();

    QPointer<ScreenshotItem> m_item;
    QPointer<AppSettings> m_settings;
    QMetaObject::Connection m_recordConnection;
    QList<QMetaObject::Connection> m_settingsConnections;
};
