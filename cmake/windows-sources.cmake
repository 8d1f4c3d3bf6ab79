# The sources that need Windows (they include a Windows header) outside
# src/framework/, which needs it throughout. Every other .cpp under src/ is
# portable and also builds natively, where the tests run it under the
# sanitizers. tools/check-sources.py fails when this list and the includes
# disagree, so no file leaves the native build unnoticed.
set(ZV_WINDOWS_ONLY_SOURCES
  src/app/ButtonDetails.cpp
  src/app/ButtonEditing.cpp
  src/app/IconPagesWiring.cpp
  src/app/LauncherApp.cpp
  src/app/LauncherFrame.cpp
  src/app/Menus.cpp
  src/app/PanelManager.cpp
  src/buttons/ButtonIcon.cpp
  src/buttons/ButtonPlatform.cpp
  src/buttons/MenuEntryTableList.cpp
  src/dialogs/ButtonDetailDialog.cpp
  src/dialogs/ProgramChoiceDialog.cpp
  src/dialogs/StandardFontDialog.cpp
  src/fonts/FontChoiceGdi.cpp
  src/fonts/FontFaceListGdi.cpp
  src/fonts/FontSetGdi.cpp
  src/launch/BulkRegistration.cpp
  src/launch/Launch.cpp
  src/launch/ResolveShortcut.cpp
  src/options/AssociationPage.cpp
  src/options/HostedPage.cpp
  src/options/IconPage.cpp
  src/options/MenuButtonPage.cpp
  src/panel/PanelWindow.cpp
  src/render/ButtonPainter.cpp
  src/render/DragService.cpp
  src/render/Drawing.cpp
  src/render/FolderBrowser.cpp
  src/render/IconGrid.cpp
  src/render/PanelBody.cpp
  src/render/RenderServices.cpp
  src/render/ScratchCanvas.cpp
  src/render/TitleBar.cpp
  src/render/WindowShapes.cpp
  src/services/MessageBoxes.cpp
  src/services/PathMenu.cpp
  src/services/Placement.cpp
  src/services/ScreenArea.cpp
  src/util/FileIo.cpp
  src/util/Icons.cpp
  src/util/PathWin.cpp
  src/util/ShellWin.cpp
)
