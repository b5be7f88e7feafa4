pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tessarine

// The selected capture in full: preview, actions, details, tags, summary and recognised
// text. The library shows it only while the selection names a record; `item` is null
// otherwise, and every binding here allows for that.
ScrollView {
    id: pane

    required property AppCoordinator coordinator
    required property LibraryViewState viewState
    required property LibraryTheme theme
    required property ScreenshotItem item

    readonly property bool hasItem: item !== null
    readonly property StorageManager storage: coordinator.storageManager
    readonly property color ground: palette.window

    contentWidth: availableWidth
    contentHeight: layout.implicitHeight + 32
    clip: true
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    background: Rectangle {
        color: pane.ground
    }

    LibraryDetailState {
        id: detail

        item: pane.item
        settings: pane.coordinator.settings
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Qt.rgba(pane.theme.primary.r, pane.theme.primary.g, pane.theme.primary.b, 0.12)
    }

    component Heading: Label {
        font.pixelSize: pane.theme.subheadlineSize
        font.weight: Font.DemiBold
    }

    ColumnLayout {
        id: layout

        x: 16
        y: 16
        width: pane.availableWidth - 32
        spacing: 16

        // The preview, or the placeholder when the file can't be read.
        Item {
            id: preview

            // The provider answers a missing file with an empty image.
            readonly property bool ready: previewImage.status === Image.Ready && previewImage.implicitWidth > 0
            readonly property bool missing: !ready && previewImage.status !== Image.Loading

            Layout.fillWidth: true
            Layout.preferredHeight: ready ? Math.min(240, width * previewImage.implicitHeight
                                                     / Math.max(1, previewImage.implicitWidth))
                                          : 160

            Image {
                id: previewImage

                objectName: "detailPreview"
                anchors.centerIn: parent
                width: Math.min(preview.width, preview.height * implicitWidth / Math.max(1, implicitHeight))
                height: preview.height
                visible: preview.ready
                asynchronous: true
                cache: false
                source: pane.hasItem && pane.viewState.shown
                        ? "image://thumbnail/" + pane.item.idText + "/900" : ""

                LibraryRoundedCorners {
                    cornerRadius: 10
                    ground: pane.ground
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: "transparent"
                    border.width: 1
                    border.color: pane.theme.withAlpha(pane.theme.primary, 0.12)
                }
                MouseArea {
                    anchors.fill: parent
                    onDoubleClicked: pane.storage.openInDefaultApp(pane.item)
                }
            }

            Rectangle {
                objectName: "detailPreviewMissing"
                anchors.fill: parent
                visible: preview.missing
                radius: 10
                color: pane.theme.withAlpha(pane.theme.quaternary, 0.5)

                Column {
                    anchors.centerIn: parent
                    spacing: 6

                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 22
                        height: 22
                        source: pane.theme.symbolUrl("exclamationmark.triangle", pane.theme.secondary, 22)
                    }
                    Label {
                        text: qsTr("Image file missing on disk")
                        font.pixelSize: pane.theme.captionSize
                        color: pane.theme.secondary
                    }
                }
            }
        }

        // Copy, pin, reveal and Trash.
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            LibraryProminentButton {
                objectName: "detailCopyButton"
                Layout.fillWidth: true
                Layout.minimumWidth: implicitWidth
                theme: pane.theme
                tint: pane.viewState.copiedImageFeedback ? pane.theme.green : pane.theme.accent
                text: LibraryText.copyTitle(pane.viewState.copiedImageFeedback)
                symbol: LibraryText.copySymbol(pane.viewState.copiedImageFeedback)
                onClicked: pane.viewState.copyDetailImage(pane.item)
            }
            Button {
                id: pinButton

                readonly property color tint: pane.hasItem && pane.item.isPinned ? pane.theme.orange : pane.theme.primary

                objectName: "detailPinButton"
                text: detail.pinTitle
                palette.buttonText: tint
                icon.source: pane.theme.symbolUrl(detail.pinSymbol, tint, 14)
                icon.width: 14
                icon.height: 14
                icon.color: "transparent"
                onClicked: pane.storage.togglePin(pane.item)
            }
            Button {
                objectName: "detailRevealButton"
                Layout.preferredWidth: implicitHeight + 6
                display: AbstractButton.IconOnly
                text: qsTr("Reveal in Finder")
                icon.source: pane.theme.symbolUrl("folder", pane.theme.primary, 14)
                icon.width: 14
                icon.height: 14
                icon.color: "transparent"
                ToolTip.text: text
                ToolTip.visible: hovered
                ToolTip.delay: 500
                onClicked: pane.storage.revealInFinder(pane.item)
            }
            Button {
                objectName: "detailTrashButton"
                Layout.preferredWidth: implicitHeight + 6
                display: AbstractButton.IconOnly
                text: qsTr("Move to Trash")
                icon.source: pane.theme.symbolUrl("trash", pane.theme.red, 14)
                icon.width: 14
                icon.height: 14
                icon.color: "transparent"
                ToolTip.text: text
                ToolTip.visible: hovered
                ToolTip.delay: 500
                onClicked: pane.viewState.trashCardItem(pane.item)
            }
        }

        Divider {}

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            Heading {
                text: qsTr("Details")
            }
            Repeater {
                model: detail.rows

                delegate: RowLayout {
                    required property var modelData

                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        Layout.preferredWidth: 80
                        Layout.alignment: Qt.AlignTop
                        text: parent.modelData.title
                        font.pixelSize: pane.theme.captionSize
                        color: pane.theme.secondary
                    }
                    TextEdit {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: parent.modelData.value
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: pane.theme.captionSize
                        font.weight: Font.Medium
                        color: pane.theme.primary
                        selectionColor: pane.theme.accent
                    }
                }
            }
        }

        Divider {}

        // The tags with their remove buttons, and the field that adds one.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            Heading {
                text: qsTr("Tags")
            }
            TagFlowLayout {
                objectName: "detailTags"
                Layout.fillWidth: true
                visible: pane.hasItem && pane.item.tags.length > 0
                spacing: 6

                Repeater {
                    model: pane.hasItem ? pane.item.tags : []

                    delegate: Rectangle {
                        id: chip

                        required property string modelData

                        objectName: "tagChip_" + modelData
                        implicitWidth: chipRow.implicitWidth + 16
                        implicitHeight: chipRow.implicitHeight + 8
                        radius: height / 2
                        color: pane.theme.withAlpha(pane.theme.accent, 0.14)

                        Row {
                            id: chipRow

                            x: 8
                            y: 4
                            spacing: 4

                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: chip.modelData
                                font.pixelSize: pane.theme.captionSize
                                font.weight: Font.Medium
                                color: pane.theme.accent
                            }
                            AbstractButton {
                                objectName: "removeTagButton"
                                anchors.verticalCenter: parent.verticalCenter
                                implicitWidth: 10
                                implicitHeight: 10
                                Accessible.name: qsTr("Remove")
                                contentItem: Image {
                                    source: pane.theme.symbolUrl("xmark", pane.theme.accent, 9)
                                    width: 9
                                    height: 9
                                }
                                onClicked: pane.storage.removeTag(chip.modelData, pane.item)
                            }
                        }
                    }
                }
            }
            Label {
                objectName: "noTagsLabel"
                visible: pane.hasItem && pane.item.tags.length === 0
                text: qsTr("No tags added yet.")
                font.pixelSize: pane.theme.captionSize
                color: pane.theme.secondary
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                TextField {
                    objectName: "newTagField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Add tag…")
                    font.pixelSize: pane.theme.captionSize
                    topPadding: 4
                    bottomPadding: 4
                    selectByMouse: true
                    text: pane.viewState.newTagInput
                    onTextEdited: pane.viewState.newTagInput = text
                    onAccepted: pane.viewState.submitNewTag(pane.item)
                }
                Button {
                    objectName: "addTagButton"
                    text: qsTr("Add")
                    font.pixelSize: pane.theme.captionSize
                    topPadding: 4
                    bottomPadding: 4
                    enabled: pane.viewState.canSubmitNewTag
                    onClicked: pane.viewState.submitNewTag(pane.item)
                }
            }
        }

        Divider {}

        // The summary, only when there is one, with its own divider.
        ColumnLayout {
            objectName: "summaryBlock"
            Layout.fillWidth: true
            visible: detail.summaryShown
            spacing: 6

            RowLayout {
                spacing: 6

                Image {
                    Layout.preferredWidth: 13
                    Layout.preferredHeight: 13
                    source: pane.theme.symbolUrl("sparkles", pane.theme.accent, 13)
                }
                Heading {
                    text: qsTr("AI Visual Summary")
                    color: pane.theme.accent
                }
            }
            TextEdit {
                Layout.fillWidth: true
                text: pane.hasItem ? pane.item.aiSummary : ""
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font.pixelSize: pane.theme.calloutSize
                color: pane.theme.primary
                padding: 10
                Rectangle {
                    z: -1
                    anchors.fill: parent
                    radius: 8
                    color: pane.theme.withAlpha(pane.theme.accent, 0.08)
                }
            }
        }
        Divider {
            visible: detail.summaryShown
        }

        // The recognised text: its header with Copy Text and the re-run, then one of three boxes.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            RowLayout {
                Layout.fillWidth: true

                ColumnLayout {
                    spacing: 2

                    Heading {
                        text: qsTr("Extracted Text (OCR)")
                    }
                    Label {
                        objectName: "ocrEngineLabel"
                        visible: text !== ""
                        text: pane.hasItem ? pane.item.ocrEngineUsed : ""
                        font.pixelSize: pane.theme.caption2Size
                        color: pane.theme.secondary
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                ToolButton {
                    objectName: "copyTextButton"
                    visible: detail.copyTextShown
                    display: AbstractButton.TextBesideIcon
                    text: LibraryText.copyTextTitle(pane.viewState.copiedOCRFeedback)
                    font.pixelSize: pane.theme.captionSize
                    icon.source: pane.theme.symbolUrl(LibraryText.copySymbol(pane.viewState.copiedOCRFeedback),
                                                      pane.theme.accent, 12)
                    icon.width: 12
                    icon.height: 12
                    icon.color: "transparent"
                    palette.buttonText: pane.theme.accent
                    onClicked: pane.viewState.copyRecognizedText(pane.item)
                }
                ToolButton {
                    objectName: "rerunButton"
                    display: AbstractButton.IconOnly
                    text: qsTr("Re-run On-Device OCR & AI Indexing")
                    icon.source: pane.theme.symbolUrl("arrow.clockwise", pane.theme.accent, 12)
                    icon.width: 12
                    icon.height: 12
                    icon.color: "transparent"
                    ToolTip.text: text
                    ToolTip.visible: hovered
                    ToolTip.delay: 500
                    onClicked: pane.coordinator.reprocessOCR(pane.item)
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: textBox.implicitHeight + 20
                radius: 8
                color: pane.theme.withAlpha(pane.theme.quaternary, 0.4)

                Item {
                    id: textBox

                    x: 10
                    y: 10
                    width: parent.width - 20
                    implicitHeight: detail.textBox === LibraryDetailState.TextBox.text ? recognised.implicitHeight
                                    : detail.textBox === LibraryDetailState.TextBox.noText ? noText.implicitHeight
                                    : analyzing.implicitHeight

                    TextEdit {
                        id: recognised

                        objectName: "ocrText"
                        width: parent.width
                        visible: detail.textBox === LibraryDetailState.TextBox.text
                        text: pane.hasItem ? pane.item.ocrText : ""
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        font.family: "monospace"
                        font.pixelSize: pane.theme.captionSize
                        color: pane.theme.primary
                        selectionColor: pane.theme.accent
                    }
                    Label {
                        id: noText

                        objectName: "ocrNoText"
                        width: parent.width
                        visible: detail.textBox === LibraryDetailState.TextBox.noText
                        text: qsTr("No readable text detected in this screenshot.")
                        wrapMode: Text.Wrap
                        font.pixelSize: pane.theme.captionSize
                        color: pane.theme.secondary
                    }
                    RowLayout {
                        id: analyzing

                        objectName: "ocrAnalyzing"
                        width: parent.width
                        visible: detail.textBox === LibraryDetailState.TextBox.analyzing
                        spacing: 8

                        BusyIndicator {
                            Layout.preferredWidth: 16
                            Layout.preferredHeight: 16
                            running: analyzing.visible
                        }
                        Label {
                            Layout.fillWidth: true
                            text: qsTr("Analyzing screenshot on-device…")
                            wrapMode: Text.Wrap
                            font.pixelSize: pane.theme.captionSize
                            color: pane.theme.secondary
                        }
                    }
                }
            }
        }
    }
}
