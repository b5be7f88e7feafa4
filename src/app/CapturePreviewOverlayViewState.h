#pragma once

#include "app/CapturePreviewActions.h"
#include "model/CaptureType.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ScreenshotItem;

// What the preview panel's view shows and decides: the header texts, the four action buttons
// (symbol, title, colour), the tag editor and the hover state. The QML view only lays it
// out and binds to it. Main thread.
class CapturePreviewOverlayViewState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the preview controller")
    Q_PROPERTY(QString typeSymbol READ typeSymbol CONSTANT FINAL)
    Q_PROPERTY(QString sourceAppName READ sourceAppName NOTIFY itemChanged FINAL)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY itemChanged FINAL)
    Q_PROPERTY(QUrl thumbnailSource READ thumbnailSource CONSTANT FINAL)
    Q_PROPERTY(bool isHovered READ isHovered NOTIFY isHoveredChanged FINAL)
    Q_PROPERTY(bool isAddingTag READ isAddingTag NOTIFY isAddingTagChanged FINAL)
    Q_PROPERTY(
        QString newTagText READ newTagText WRITE setNewTagText NOTIFY newTagTextChanged FINAL)
    Q_PROPERTY(bool canCommitTag READ canCommitTag NOTIFY newTagTextChanged FINAL)
    Q_PROPERTY(bool copiedFeedback READ copiedFeedback NOTIFY copiedFeedbackChanged FINAL)
    Q_PROPERTY(bool isPinnedLocal READ isPinnedLocal NOTIFY isPinnedLocalChanged FINAL)
    // The action row, left to right: maps with "action", "symbol", "title" and "colorRole"
    // ("primary", "green", "orange", "accent" or "red").
    Q_PROPERTY(QVariantList actionButtons READ actionButtons NOTIFY actionButtonsChanged FINAL)

public:
    struct Actions : CapturePreviewActions
    {
        std::function<void(bool)> onHoverOrEditChanged;
        std::function<void()> onDismiss;
    };

    struct ButtonFace
    {
        QString action;
        QString symbol;
        QString title;
        QString colorRole;
        bool operator==(const ButtonFace &) const = default;
    };

    CapturePreviewOverlayViewState(ScreenshotItem *item, const QUrl &thumbnailSource,
                                   bool initiallyCopied, Actions actions,
                                   QObject *parent = nullptr);

    QString typeSymbol() const;
    QString sourceAppName() const;
    QString sizeText() const;
    QUrl thumbnailSource() const { return m_thumbnailSource; }
    bool isHovered() const { return m_isHovered; }
    bool isAddingTag() const { return m_isAddingTag; }
    QString newTagText() const { return m_newTagText; }
    void setNewTagText(const QString &text);
    bool canCommitTag() const { return !trimmedTag(m_newTagText).isEmpty(); }
    bool copiedFeedback() const { return m_copiedFeedback; }
    bool isPinnedLocal() const { return m_isPinnedLocal; }
    QVariantList actionButtons() const;

    // The view's buttons and events.
    Q_INVOKABLE void copy();
    Q_INVOKABLE void togglePin();
    Q_INVOKABLE void toggleTagEditor();
    Q_INVOKABLE void commitTag();
    Q_INVOKABLE void deleteCapture();
    Q_INVOKABLE void openLibrary();
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void setHovered(bool hovered);
    // Runs the action of a button of actionButtons by its "action" name.
    Q_INVOKABLE void trigger(const QString &action);

    // The decisions, on their own.
    static QString captureTypeSymbol(CaptureType type);
    static QString sizeText(int pixelWidth, int pixelHeight);
    static QString trimmedTag(const QString &text);
    static QList<ButtonFace> buttonFaces(bool copiedFeedback, bool isPinnedLocal, bool isAddingTag);

signals:
    void itemChanged();
    void isHoveredChanged();
    void isAddingTagChanged();
    void newTagTextChanged();
    void copiedFeedbackChanged();
    void isPinnedLocalChanged();
    void actionButtonsChanged();

private:
    void setAddingTag(bool adding);
    void reportHoverOrEdit(bool pausing) const;

    QPointer<ScreenshotItem> m_item;
    CaptureType m_captureType;
    QUrl m_thumbnailSource;
    Actions m_actions;
    bool m_isHovered = false;
    bool m_isAddingTag = false;
    QString m_newTagText;
    bool m_copiedFeedback;
    bool m_isPinnedLocal;
};
