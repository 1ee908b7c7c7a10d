import QtQuick
import QtQuick.Dialogs
import Qt.labs.folderlistmodel

// The dialog in which a folder of the singer's own songs is chosen, asked by the behaviour
// through ask() and answering with chosen() or dismissed(): the desktop's own folder dialog
// where its platform theme has one, Qt Quick's otherwise.
Item {
    id: wrapper

    objectName: "SongFolderDialog"
    // Only its dialog shows.
    visible: false

    signal chosen(string folder)
    signal dismissed()

    function ask(title, folder) {
        dialog.title = title
        dialog.currentFolder = folder
        dialog.open()
    }

    FolderDialog {
        id: dialog
        acceptLabel: qsTr("Add")
        onAccepted: wrapper.chosen(selectedFolder.toString())
        onRejected: wrapper.dismissed()
    }

    // Qt Quick's dialog picks the first folder in the one shown, and leaves nothing to add in a
    // folder without folders, where the singer's songs mostly are: there the folder shown is
    // the one added.
    FolderListModel {
        folder: dialog.currentFolder
        showFiles: false
        onStatusChanged: {
            if (status === FolderListModel.Ready && count === 0)
                dialog.selectedFolder = dialog.currentFolder
        }
    }
}
