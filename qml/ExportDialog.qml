import QtQuick
import QtQuick.Dialogs

// The file dialog in which an exported take's file is chosen, asked by the behaviour through
// ask() and answering with chosen() or dismissed().
Item {
    id: wrapper

    objectName: "ExportDialog"
    // Only its dialog shows.
    visible: false

    signal chosen(string file, int choice)
    signal dismissed()

    function ask(title, folder, file, filters) {
        dialog.title = title
        dialog.nameFilters = filters
        dialog.currentFolder = folder
        dialog.selectedFile = file
        dialog.open()
    }

    FileDialog {
        id: dialog
        fileMode: FileDialog.SaveFile
        acceptLabel: qsTr("Export")
        onAccepted: wrapper.chosen(selectedFile.toString(), selectedNameFilter.index)
        onRejected: wrapper.dismissed()
    }
}
