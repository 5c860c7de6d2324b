<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>pelvane</name>
    <message>
        <location filename="../src/app/QtDialogs.cpp" line="+361"/>
        <location filename="../src/platform/ForegroundDialogs.cpp" line="+45"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/model/CustomIcons.cpp" line="+54"/>
        <source>Use as Icon</source>
        <translation>Als Symbol verwenden</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The icon could not be used.</source>
        <translation>Das Symbol konnte nicht verwendet werden.</translation>
    </message>
    <message>
        <location filename="../src/model/DockActions.cpp" line="+48"/>
        <source>The setup could not be exported.</source>
        <translation>Die Einrichtung konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The setup could not be imported.</source>
        <translation>Die Einrichtung konnte nicht importiert werden.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The system Dock’s items could not be found.</source>
        <translation>Die Objekte des System-Docks wurden nicht gefunden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your Dock was left as it is.</source>
        <translation>Dein Dock bleibt, wie es ist.</translation>
    </message>
    <message>
        <location line="+20"/>
        <location filename="../src/widgets/gallery/GalleryCard.cpp" line="+170"/>
        <source>Add to Dock</source>
        <translation>Zum Dock hinzufügen</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Rename Folder in Dock</source>
        <translation>Ordner im Dock umbenennen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <location filename="../src/app/BackupSettings.cpp" line="+125"/>
        <location filename="../src/dock/links/LinkEditor.cpp" line="+193"/>
        <location filename="../src/model/DockActions.cpp" line="+0"/>
        <location line="+17"/>
        <location filename="../src/widgets/ai/ClaudeStatusLine.cpp" line="+183"/>
        <location filename="../src/widgets/host/ItemEditorWindow.cpp" line="+18"/>
        <location filename="../src/widgets/storage/StorageResultsView.cpp" line="+156"/>
        <location filename="../src/widgets/storage/StorageResultsWindow.cpp" line="+91"/>
        <location filename="../src/widgets/weather/WeatherLocationWindow.cpp" line="+108"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../src/model/DockActions.cpp" line="-2"/>
        <source>Are you sure you want to permanently erase the items in the Trash?</source>
        <translation>Möchtest du die Objekte im Papierkorb wirklich endgültig löschen?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>You can’t undo this action.</source>
        <translation>Du kannst diese Aktion nicht widerrufen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Empty Trash</source>
        <translation>Papierkorb leeren</translation>
    </message>
    <message>
        <location filename="../src/model/DockModel.cpp" line="+318"/>
        <source>Profile %lld</source>
        <translation>Profil %lld</translation>
    </message>
    <message>
        <location filename="../src/model/ItemLauncher.cpp" line="+136"/>
        <source>“%1” could not be opened.</source>
        <translation>„%1“ konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>“%1” could not be shown in the file manager.</source>
        <translation>„%1“ konnte nicht in der Dateiverwaltung gezeigt werden.</translation>
    </message>
    <message>
        <location filename="../src/dock/bar/EntryView.cpp" line="+322"/>
        <location filename="../src/model/ItemLauncher.cpp" line="+12"/>
        <source>Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <location filename="../src/dock/bar/FolderMenu.cpp" line="+54"/>
        <location filename="../src/dock/profiles/ProfileColorPicker.cpp" line="+21"/>
        <location filename="../src/widgets/note/NoteMenu.cpp" line="+14"/>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <location filename="../src/dock/profiles/ProfileColorPicker.cpp" line="+3"/>
        <source>No Color</source>
        <translation>Keine Farbe</translation>
    </message>
    <message>
        <location filename="../src/dock/bar/DockMenu.cpp" line="+18"/>
        <source>Widget Gallery…</source>
        <translation>Widget-Galerie …</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Add Widget</source>
        <translation>Widget hinzufügen</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Add Folder…</source>
        <translation>Ordner hinzufügen …</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add File or App…</source>
        <translation>Datei oder App hinzufügen …</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add Spacer</source>
        <translation>Abstand hinzufügen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add Small Spacer</source>
        <translation>Kleinen Abstand hinzufügen</translation>
    </message>
    <message>
        <location filename="../src/app/AppearanceSettings.cpp" line="+56"/>
        <location filename="../src/dock/bar/DockMenu.cpp" line="+6"/>
        <location filename="../src/dock/bar/EntryView.cpp" line="+214"/>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <location filename="../src/dock/bar/DockMenu.cpp" line="+1"/>
        <source>Bigger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <location filename="../src/app/AppearanceSettings.cpp" line="+8"/>
        <location filename="../src/dock/bar/DockMenu.cpp" line="+2"/>
        <source>Magnification</source>
        <translation>Vergrößerung</translation>
    </message>
    <message>
        <location filename="../src/app/FocusFilterBridge.h" line="+28"/>
        <location filename="../src/dock/bar/DockMenu.cpp" line="+10"/>
        <source>Switch Dock</source>
        <translation>Dock wechseln</translation>
    </message>
    <message>
        <location filename="../src/dock/bar/DockMenu.cpp" line="+10"/>
        <source>Dock Settings…</source>
        <translation>Dock-Einstellungen …</translation>
    </message>
    <message>
        <location filename="../src/dock/bar/DockResizing.cpp" line="+18"/>
        <source>Drag to resize the Dock</source>
        <translation>Ziehen, um die Größe des Docks zu ändern</translation>
    </message>
    <message>
        <location filename="../src/dock/bar/EntryView.cpp" line="-31"/>
        <location line="+44"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="-41"/>
        <source>Empty Trash…</source>
        <translation>Papierkorb leeren …</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Keep in Dock</source>
        <translation>Im Dock behalten</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+38"/>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Remove Spacer</source>
        <translation>Abstand entfernen</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Edit Link…</source>
        <translation>Link bearbeiten …</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../src/dock/bar/FolderMenu.cpp" line="+34"/>
        <source>Add Spacer After</source>
        <translation>Abstand dahinter hinzufügen</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/dock/bar/FolderMenu.cpp" line="+2"/>
        <source>Remove from Dock</source>
        <translation>Aus dem Dock entfernen</translation>
    </message>
    <message>
        <location filename="../src/dock/bar/FolderMenu.cpp" line="-46"/>
        <source>Rename…</source>
        <translation>Umbenennen …</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show Name Below Icon</source>
        <translation>Namen unter dem Symbol zeigen</translation>
    </message>
    <message>
        <location filename="../src/app/GeneralSettings.cpp" line="+92"/>
        <location filename="../src/core/widgets/WidgetCategory.cpp" line="+21"/>
        <location filename="../src/dock/bar/FolderMenu.cpp" line="+8"/>
        <location filename="../src/widgets/system/SystemActivityPopout.cpp" line="+70"/>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <location filename="../src/dock/bar/FolderMenu.cpp" line="+10"/>
        <source>Show Letter</source>
        <translation>Buchstaben zeigen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Display As</source>
        <translation>Darstellen als</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stack</source>
        <translation>Stapel</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Sort By</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <location filename="../src/dock/bar/IconMenu.cpp" line="+15"/>
        <source>Change Icon…</source>
        <translation>Symbol ändern …</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reset Icon</source>
        <translation>Symbol zurücksetzen</translation>
    </message>
    <message>
        <location filename="../src/app/FocusFilterBridge.h" line="-1"/>
        <location line="+4"/>
        <source>Dock</source>
        <translation>Dock</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Shows the chosen Dock while this Focus is on.</source>
        <translation>Zeigt das gewählte Dock, solange dieser Fokus aktiv ist.</translation>
    </message>
    <message>
        <location filename="../src/app/QtDialogs.cpp" line="-321"/>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Apple Icon</source>
        <translation>Apple-Symbol</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Supported Files</source>
        <translation>Unterstützte Dateien</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>My Applications</source>
        <translation>Meine Programme</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+100"/>
        <source>Applications</source>
        <translation>Programme</translation>
    </message>
    <message>
        <location line="-97"/>
        <source>Applications in %1</source>
        <translation>Programme in %1</translation>
    </message>
    <message>
        <location filename="../src/core/LinuxTexts.h" line="+15"/>
        <source>Show in File Manager</source>
        <translation>In der Dateiverwaltung zeigen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open in File Manager</source>
        <translation>In der Dateiverwaltung öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The folder keeps its name in the file manager.</source>
        <translation>Der Ordner behält seinen Namen in der Dateiverwaltung.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This Computer</source>
        <translation>Dieser Computer</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Linux has no system Dock to replace: pelvane runs beside your desktop’s own panels, which you can hide in your desktop’s settings.</source>
        <translation>Unter Linux gibt es kein System-Dock zu ersetzen: pelvane läuft neben den eigenen Leisten deines Desktops, die du in dessen Einstellungen ausblenden kannst.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Right-click the Dock between its items or at its ends for its menu, which adds folders, files, apps and widgets and has “Dock Settings…”. pelvane’s tray item in your panel switches Docks and opens Settings too.</source>
        <translation>Klicke mit der rechten Maustaste zwischen die Objekte des Docks oder an seine Enden, um sein Menü zu öffnen: Es fügt Ordner, Dateien, Apps und Widgets hinzu und enthält „Dock-Einstellungen …“. Das Symbol von pelvane im Systembereich deiner Leiste wechselt ebenfalls Docks und öffnet die Einstellungen.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Open Shortcuts Folder</source>
        <translation>Kurzbefehl-Ordner öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AirDrop is not available on this computer</source>
        <translation>AirDrop ist auf diesem Computer nicht verfügbar</translation>
    </message>
    <message>
        <location filename="../src/core/items/DockItem.cpp" line="+105"/>
        <source>Spacer</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <location filename="../src/core/items/FolderColor.cpp" line="+11"/>
        <location filename="../src/core/layout/ProfileColor.cpp" line="+19"/>
        <location filename="../src/core/note/NotePaper.cpp" line="+17"/>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/core/layout/ProfileColor.cpp" line="-2"/>
        <location filename="../src/core/note/NotePaper.cpp" line="+2"/>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/core/layout/ProfileColor.cpp" line="+4"/>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/core/note/NotePaper.cpp" line="-4"/>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/core/layout/ProfileColor.cpp" line="-10"/>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/core/layout/ProfileColor.cpp" line="+2"/>
        <location filename="../src/core/note/NotePaper.cpp" line="-2"/>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/core/layout/ProfileColor.cpp" line="+10"/>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <location filename="../src/core/items/FolderSort.cpp" line="+11"/>
        <location filename="../src/dock/links/LinkEditor.cpp" line="-60"/>
        <location line="+106"/>
        <location filename="../src/widgets/stocks/StocksCustomize.cpp" line="+391"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Date Added</source>
        <translation>Hinzugefügt am</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Date Modified</source>
        <translation>Geändert am</translation>
    </message>
    <message>
        <location filename="../src/core/items/SpacerSize.cpp" line="+11"/>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <location filename="../src/core/layout/ProfileColor.cpp" line="-8"/>
        <location filename="../src/core/note/NotePaper.cpp" line="-2"/>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <location filename="../src/core/settings/DockEdge.cpp" line="+11"/>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <location filename="../src/core/settings/DockMaterial.cpp" line="+13"/>
        <source>Blur</source>
        <translation>Unschärfe</translation>
    </message>
    <message>
        <location filename="../src/core/note/NotePaper.cpp" line="+10"/>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Translucent</source>
        <translation>Durchscheinend</translation>
    </message>
    <message>
        <location filename="../src/core/time/AlarmSchedule.cpp" line="+144"/>
        <source>Every day</source>
        <translation>Jeden Tag</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Weekdays</source>
        <translation>Werktags</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Weekends</source>
        <translation>Am Wochenende</translation>
    </message>
    <message>
        <location filename="../src/core/stocks/StockRange.cpp" line="+19"/>
        <source>1D</source>
        <translation>1T</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/core/time/AlarmSchedule.cpp" line="+16"/>
        <location filename="../src/widgets/ai/AIUsagePopout.cpp" line="+274"/>
        <location filename="../src/widgets/calendar/CalendarPopout.cpp" line="+197"/>
        <location filename="../src/widgets/weather/WeatherPopout.cpp" line="+309"/>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>5D</source>
        <translation>5T</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Past 5 days</source>
        <translation>Letzte 5 Tage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1M</source>
        <translation>1M</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Past month</source>
        <translation>Letzter Monat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>6M</source>
        <translation>6M</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Past 6 months</source>
        <translation>Letzte 6 Monate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>YTD</source>
        <translation>Lfd. J.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Year to date</source>
        <translation>Seit Jahresbeginn</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1Y</source>
        <translation>1J</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Past year</source>
        <translation>Letztes Jahr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>5Y</source>
        <translation>5J</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Past 5 years</source>
        <translation>Letzte 5 Jahre</translation>
    </message>
    <message>
        <location filename="../src/core/time/AlarmSchedule.cpp" line="+2"/>
        <location filename="../src/widgets/calendar/CalendarPopout.cpp" line="+0"/>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <location filename="../src/core/time/PomodoroPhase.cpp" line="+11"/>
        <location line="+6"/>
        <location filename="../src/widgets/time/FocusTimerCustomize.cpp" line="+28"/>
        <source>Focus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <location line="-4"/>
        <location filename="../src/widgets/time/FocusTimerCustomize.cpp" line="+2"/>
        <source>Short Break</source>
        <translation>Kurze Pause</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/widgets/time/FocusTimerCustomize.cpp" line="+2"/>
        <source>Long Break</source>
        <translation>Lange Pause</translation>
    </message>
    <message>
        <location filename="../src/core/time/TimeProgressPeriod.cpp" line="+36"/>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Week %lld</source>
        <translation>Woche %lld</translation>
    </message>
    <message>
        <location filename="../src/core/widgets/WidgetCategory.cpp" line="-10"/>
        <source>Clocks</source>
        <translation>Uhren</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/core/widgets/WidgetKind.cpp" line="+27"/>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/core/widgets/WidgetKind.cpp" line="+2"/>
        <location filename="../src/widgets/calendar/ReminderHeader.cpp" line="+58"/>
        <location filename="../src/widgets/calendar/RemindersCustomize.cpp" line="+20"/>
        <location filename="../src/widgets/calendar/RemindersPopout.cpp" line="+295"/>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sticky Notes</source>
        <translation>Notizzettel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Media</source>
        <translation>Medien</translation>
    </message>
    <message>
        <location filename="../src/core/weather/WeatherLocation.cpp" line="+51"/>
        <location filename="../src/core/widgets/WidgetCategory.cpp" line="+4"/>
        <location filename="../src/core/widgets/WidgetKind.cpp" line="+22"/>
        <source>Weather</source>
        <translation>Wetter</translation>
    </message>
    <message>
        <location filename="../src/core/widgets/WidgetCategory.cpp" line="+2"/>
        <source>Business</source>
        <translation>Finanzen</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/core/widgets/WidgetKind.cpp" line="+2"/>
        <source>Stocks</source>
        <translation>Aktien</translation>
    </message>
    <message>
        <location filename="../src/core/widgets/WidgetKind.cpp" line="-42"/>
        <location filename="../src/core/widgets/WidgetStyle.cpp" line="+35"/>
        <source>Clock</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>World Clock</source>
        <translation>Weltuhr</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stopwatch</source>
        <translation>Stoppuhr</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Focus Timer</source>
        <translation>Fokus-Timer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time Progress</source>
        <translation>Zeitfortschritt</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/widgets/time/CountdownEditorWindow.cpp" line="+22"/>
        <location line="+4"/>
        <location filename="../src/widgets/time/CountdownSettings.cpp" line="+35"/>
        <location filename="../src/widgets/time/CountdownWidget.cpp" line="+116"/>
        <source>Countdown</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/widgets/time/AlarmEditorWindow.cpp" line="+30"/>
        <location line="+11"/>
        <location filename="../src/widgets/time/AlarmWidget.cpp" line="+260"/>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/widgets/hydration/HydrationWidget.cpp" line="+80"/>
        <source>Hydration</source>
        <translation>Trinken</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/widgets/note/NoteWidget.cpp" line="+43"/>
        <location line="+2"/>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Now Playing</source>
        <translation>Aktuelle Wiedergabe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Batteries</source>
        <translation>Batterien</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>System Activity</source>
        <translation>Systemaktivität</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Network Activity</source>
        <translation>Netzwerkaktivität</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Storage</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AI Usage</source>
        <translation>KI-Nutzung</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/widgets/actions/ShortcutMenu.cpp" line="+32"/>
        <source>Shortcut</source>
        <translation>Kurzbefehl</translation>
    </message>
    <message>
        <location filename="../src/core/widgets/WidgetStyle.cpp" line="+1"/>
        <source>Digital</source>
        <translation>Digital</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>With Seconds</source>
        <translation>Mit Sekunden</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/widgets/time/WorldClockMenu.cpp" line="+41"/>
        <location filename="../src/widgets/weather/WeatherLocationWindow.cpp" line="-19"/>
        <source>City</source>
        <translation>Stadt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cities</source>
        <translation>Städte</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Date + next event</source>
        <translation>Datum + nächster Termin</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next event</source>
        <translation>Nächster Termin</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date + agenda</source>
        <translation>Datum + Tagesplan</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/widgets/time/CountdownEditorWindow.cpp" line="+12"/>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/widgets/calendar/RemindersCustomize.cpp" line="+1"/>
        <location filename="../src/widgets/calendar/RemindersMenu.cpp" line="+28"/>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next reminder</source>
        <translation>Nächste Erinnerung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sticky Note</source>
        <translation>Notizzettel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wide</source>
        <translation>Breit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mini</source>
        <translation>Mini</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Percentage ring</source>
        <translation>Prozentring</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Icon only</source>
        <translation>Nur Symbol</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+8"/>
        <source>Numbers</source>
        <translation>Zahlen</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+8"/>
        <source>Rings</source>
        <translation>Ringe</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+5"/>
        <location line="+3"/>
        <source>Bars</source>
        <translation>Balken</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>With chart</source>
        <translation>Mit Diagramm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Numbers only</source>
        <translation>Nur Zahlen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ring</source>
        <translation>Ring</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Conditions</source>
        <translation>Wetterlage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Forecast</source>
        <translation>Vorhersage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stock</source>
        <translation>Aktie</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/widgets/stocks/StocksWatchlistWindow.cpp" line="+24"/>
        <source>Watchlist</source>
        <translation>Merkliste</translation>
    </message>
    <message>
        <location filename="../src/widgets/popout/PopoutBackButton.cpp" line="+19"/>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location filename="../src/widgets/host/WidgetHost.cpp" line="+141"/>
        <location filename="../src/widgets/popout/PopoutCustomizePage.cpp" line="+37"/>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <location filename="../src/widgets/popout/PopoutTopBar.cpp" line="+27"/>
        <location line="+53"/>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <location filename="../src/app/AboutWindow.cpp" line="+101"/>
        <location filename="../src/widgets/popout/PopoutTopBar.cpp" line="-51"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/AlarmEditorWindow.cpp" line="+27"/>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Rings once, then switches off.</source>
        <translation>Klingelt einmal und schaltet sich dann aus.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rings while pelvane is running.</source>
        <translation>Klingelt, solange pelvane läuft.</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/AlarmMenu.cpp" line="+88"/>
        <location filename="../src/widgets/time/AlarmWidget.cpp" line="-16"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Snooze %lld min</source>
        <translation>Schlummern %lld Min.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel Snooze</source>
        <translation>Schlummern beenden</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/widgets/time/CountdownMenu.cpp" line="+14"/>
        <source>Edit…</source>
        <translation>Bearbeiten …</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>Disable</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Enable</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/AlarmSettings.cpp" line="+24"/>
        <source>Snoozed until %@</source>
        <translation>Schlummert bis %@</translation>
    </message>
    <message>
        <location filename="../src/widgets/hydration/HydrationCustomize.cpp" line="+29"/>
        <location filename="../src/widgets/hydration/HydrationMenu.cpp" line="+58"/>
        <location filename="../src/widgets/time/AlarmSettings.cpp" line="+9"/>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../src/widgets/hydration/HydrationMenu.cpp" line="+0"/>
        <source>Every %lld h</source>
        <translation>Alle %lld Std.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Glass Size</source>
        <translation>Glasgröße</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/widgets/weather/WeatherCustomize.cpp" line="+103"/>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Litres (ml, L)</source>
        <translation>Liter (ml, L)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>US (fl oz)</source>
        <translation>US (fl oz)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Widget Shows</source>
        <translation>Widget zeigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Glasses</source>
        <translation>Gläser</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Amount</source>
        <translation>Menge</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/widgets/hydration/HydrationMenu.cpp" line="-11"/>
        <source>Daily Goal</source>
        <translation>Tagesziel</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/widgets/hydration/HydrationMenu.cpp" line="+8"/>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Glass</source>
        <translation>Glas</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Goal</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>%lld Glasses (%@)</source>
        <translation>%lld Gläser (%@)</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/AlarmWidget.cpp" line="+17"/>
        <source>Set a time</source>
        <translation>Zeit wählen</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/CountdownEditorWindow.cpp" line="-1"/>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/CountdownMenu.cpp" line="+2"/>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location filename="../src/widgets/calendar/CalendarPopoutRow.cpp" line="+67"/>
        <location filename="../src/widgets/calendar/CalendarSettings.cpp" line="+42"/>
        <source>All day</source>
        <translation>Ganztägig</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Now – </source>
        <translation>Jetzt – </translation>
    </message>
    <message>
        <location filename="../src/widgets/calendar/CalendarSettings.cpp" line="+2"/>
        <location filename="../src/widgets/time/CountdownSettings.cpp" line="+7"/>
        <location line="+15"/>
        <location filename="../src/widgets/weather/WeatherPopout.cpp" line="-55"/>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>in %lld min</source>
        <translation>in %lld Min.</translation>
    </message>
    <message>
        <location filename="../src/core/ai/Usage.cpp" line="+84"/>
        <source>Reading…</source>
        <translation>Wird gelesen …</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No active block</source>
        <translation>Kein aktiver Block</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Resets in %lldm</source>
        <translation>Zurückgesetzt in %lld Min.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resets in %lldh %lldm</source>
        <translation>Zurückgesetzt in %lld Std. %lld Min.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../src/widgets/time/CountdownSettings.cpp" line="-10"/>
        <location line="+15"/>
        <location line="+2"/>
        <source>%lldm</source>
        <translation>%lldm</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/widgets/time/CountdownSettings.cpp" line="-15"/>
        <source>%lldh %lldm</source>
        <translation>%lldh %lldm</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/CountdownSettings.cpp" line="+1"/>
        <source>%lldd %lldh</source>
        <translation>%lldT %lldh</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+1"/>
        <source>%lldh</source>
        <translation>%lldh</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%lldd</source>
        <translation>%lldT</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/CountdownWidget.cpp" line="+1"/>
        <source>Set a date</source>
        <translation>Datum wählen</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/FocusTimerCustomize.cpp" line="+3"/>
        <source>Play Sound When a Phase Ends</source>
        <translation>Ton am Ende einer Phase abspielen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cycle</source>
        <translation>Zyklus</translation>
    </message>
    <message>
        <location filename="../src/widgets/ai/AIUsagePopout.cpp" line="-70"/>
        <source>Current session</source>
        <translation>Aktuelle Sitzung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This week</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Plan Limits</source>
        <translation>Tariflimits</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Left in this block</source>
        <translation>Übrig in diesem Block</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Estimated from Claude Code’s logs.</source>
        <translation>Geschätzt aus den Protokollen von Claude Code.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source> used</source>
        <translation> verbraucht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Resets %@</source>
        <translation>Zurückgesetzt %@</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>From Claude Code, as of %@</source>
        <translation>Von Claude Code, Stand %@</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Tokens</source>
        <translation>Tokens</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cache Reads</source>
        <translation>Cache-Lesezugriffe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/widgets/time/FocusTimerCustomize.cpp" line="+1"/>
        <source>Sessions</source>
        <translation>Sitzungen</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../src/widgets/hydration/HydrationPopout.cpp" line="+98"/>
        <source>Last 7 Days</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>By Model, Last 7 Days</source>
        <translation>Nach Modell, letzte 7 Tage</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/FocusTimerCustomize.cpp" line="+4"/>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/FocusTimerMenu.cpp" line="+22"/>
        <location filename="../src/widgets/time/FocusTimerPopout.cpp" line="+100"/>
        <source>Focus Length</source>
        <translation>Fokusdauer</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/widgets/time/FocusTimerPopout.cpp" line="-72"/>
        <location filename="../src/widgets/time/QuickTimerMenu.cpp" line="+17"/>
        <location filename="../src/widgets/time/QuickTimerWidget.cpp" line="+27"/>
        <source>%lld min</source>
        <translation>%lld Min.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Take a Break</source>
        <translation>Pause machen</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../src/widgets/time/FocusTimerPopout.cpp" line="+10"/>
        <location filename="../src/widgets/time/QuickTimerMenu.cpp" line="+9"/>
        <location filename="../src/widgets/time/StopwatchMenu.cpp" line="+22"/>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/FocusTimerPopout.cpp" line="-1"/>
        <location line="+117"/>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <location line="-38"/>
        <source>%@ · Session %lld of %lld</source>
        <translation>%@ · Sitzung %lld von %lld</translation>
    </message>
    <message>
        <location filename="../src/widgets/media/NowPlayingPopout.cpp" line="+341"/>
        <location filename="../src/widgets/time/FocusTimerPopout.cpp" line="+38"/>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/QuickTimerWidget.cpp" line="-3"/>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Timer · %lld min</source>
        <translation>Timer · %lld Min.</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/StopwatchMenu.cpp" line="-6"/>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/StopwatchWidget.cpp" line="+39"/>
        <source>Lap %lld · %@</source>
        <translation>Runde %lld · %@</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+55"/>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/TimeProgressMenu.cpp" line="+15"/>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <location filename="../src/widgets/time/WorldClockMenu.cpp" line="-16"/>
        <source>Add City</source>
        <translation>Stadt hinzufügen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Remove %@</source>
        <translation>%@ entfernen</translation>
    </message>
    <message>
        <location filename="../src/dock/links/LinkEditor.cpp" line="-105"/>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Website Icon</source>
        <translation>Website-Icon</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Custom Image</source>
        <translation>Eigenes Bild</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+6"/>
        <source>Icon</source>
        <translation>Icon</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Loaded from the website. Links without one show a globe.</source>
        <translation>Von der Website geladen. Links ohne eines zeigen einen Globus.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../src/widgets/host/ItemEditorWindow.cpp" line="-1"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Change Image…</source>
        <translation>Bild ändern …</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Choose Image…</source>
        <translation>Bild auswählen …</translation>
    </message>
    <message>
        <location filename="../src/widgets/host/WidgetHost.cpp" line="-8"/>
        <location filename="../src/widgets/media/NowPlayingWidget.cpp" line="+630"/>
        <source>Show Details</source>
        <translation>Details zeigen</translation>
    </message>
    <message>
        <location filename="../src/widgets/host/WidgetItemActions.cpp" line="+14"/>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remove Widget</source>
        <translation>Widget entfernen</translation>
    </message>
    <message>
        <location filename="../src/app/SettingsTab.cpp" line="+28"/>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Widgets</source>
        <translation>Widgets</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location filename="../src/app/DocksSettings.cpp" line="+48"/>
        <location filename="../src/app/SettingsTab.cpp" line="-6"/>
        <source>Docks</source>
        <translation>Docks</translation>
    </message>
    <message>
        <location filename="../src/app/SettingsTab.cpp" line="+4"/>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <location filename="../src/app/GeneralSettings.cpp" line="+5"/>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Restart pelvane to change the language</source>
        <translation>pelvane neu starten, um die Sprache zu wechseln</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Restart Now</source>
        <translation>Jetzt neu starten</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Open at Login</source>
        <translation>Beim Anmelden öffnen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Keep windows clear of the Dock</source>
        <translation>Fenster vom Dock fernhalten</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Lists an app’s windows, minimized ones included; a click brings one to the front. A window that is minimized or on another workspace shows the last picture taken of it, else the app’s icon. Minimizing on click takes the front window, or all of them when a click brings all forward, and needs a window manager.</source>
        <translation>Listet die Fenster einer App auf, auch minimierte; ein Klick holt eines nach vorn. Ein minimiertes Fenster oder eines auf einer anderen Arbeitsfläche zeigt das zuletzt von ihm aufgenommene Bild, sonst das Symbol der App. Minimieren per Klick betrifft das vorderste Fenster oder alle, wenn ein Klick alle nach vorn holt, und braucht einen Fenstermanager.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>App badges</source>
        <translation>App-Kennzeichen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Apps announce their counts to docks and task bars themselves, as chat and mail apps do; an app that announces none has no badge. No permission is needed.</source>
        <translation>Apps melden ihre Zähler selbst an Docks und Taskleisten, wie Chat- und Mail-Apps es tun; eine App, die keinen meldet, hat kein Kennzeichen. Es ist keine Berechtigung nötig.</translation>
    </message>
    <message>
        <location line="-30"/>
        <source>Show windows when hovering an app</source>
        <translation>Fenster zeigen, wenn der Zeiger auf einer App ruht</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>With this on, pelvane keeps a band along its screen edge free while it stays shown, as a panel does: maximized windows end before it, and windows placed against that edge are moved and shrunk to end before it. No band is kept where another screen lies beyond the edge. Needs a window manager that follows the EWMH standard.</source>
        <translation>Ist dies an, hält pelvane einen Streifen an seinem Bildschirmrand frei, solange es sichtbar bleibt, wie eine Leiste: Maximierte Fenster enden davor, und Fenster, die an diesem Rand anliegen, werden so verschoben und verkleinert, dass sie davor enden. Wo hinter dem Rand ein weiterer Bildschirm liegt, wird kein Streifen freigehalten. Braucht einen Fenstermanager, der dem EWMH-Standard folgt.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Clicking an app brings all its windows forward</source>
        <translation>Ein Klick auf eine App holt alle ihre Fenster nach vorn</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Click an app to minimize it when it’s in front</source>
        <translation>Eine App im Vordergrund per Klick minimieren</translation>
    </message>
    <message>
        <location line="+20"/>
        <location filename="../src/app/welcome/PermissionRow.cpp" line="+66"/>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <location filename="../src/app/AppearanceSettings.cpp" line="-34"/>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Display</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Primary display</source>
        <translation>Hauptbildschirm</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>Automatically hide and show the Dock</source>
        <translation>Dock automatisch aus- und einblenden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Use as desktop widget</source>
        <translation>Als Schreibtisch-Widget verwenden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>As a desktop widget the Dock stays behind your windows, like widgets on the desktop. Over fullscreen apps the Dock hides and comes back when you rest the pointer on its edge.</source>
        <translation>Als Schreibtisch-Widget bleibt das Dock hinter deinen Fenstern, wie Widgets auf dem Schreibtisch. Über Apps im Vollbild blendet es sich aus und kommt zurück, wenn der Zeiger an seinem Rand ruht.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Icon size</source>
        <translation>Symbolgröße</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Smallest icon size</source>
        <translation>Kleinste Symbolgröße</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>When the Dock doesn’t fit, icons shrink down to this size; beyond that it scrolls.</source>
        <translation>Passt das Dock nicht, werden die Symbole bis auf diese Größe verkleinert; darüber hinaus wird gescrollt.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Magnified size</source>
        <translation>Vergrößerte Größe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Look</source>
        <translation>Aussehen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show running apps that aren’t in the Dock</source>
        <translation>Laufende Apps zeigen, die nicht im Dock sind</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show Trash</source>
        <translation>Papierkorb zeigen</translation>
    </message>
    <message>
        <location filename="../src/app/SizeSlider.cpp" line="+100"/>
        <source>%lld pt</source>
        <translation>%lld pt</translation>
    </message>
    <message>
        <location filename="../src/app/DocksSettings.cpp" line="-16"/>
        <location filename="../src/app/StatusItem.cpp" line="+274"/>
        <source>New Empty Dock</source>
        <translation>Neues leeres Dock</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/app/StatusItem.cpp" line="+4"/>
        <source>New Dock from Current</source>
        <translation>Neues Dock aus dem aktuellen</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Show Dock name in the tray item’s tooltip</source>
        <translation>Dock-Namen im Tooltip des Symbols im Systembereich zeigen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Switching</source>
        <translation>Wechseln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keyboard</source>
        <translation>Tastatur</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Over the Dock</source>
        <translation>Über dem Dock</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <location filename="../src/core/LinuxTexts.h" line="-23"/>
        <source>Ctrl + scroll, or swipe</source>
        <translation>Strg + Scrollen oder Wischen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>To switch Docks from a launcher or a keyboard shortcut of your desktop, have it open the link above with a Dock’s name or number, for example: xdg-open pelvane://profile/Work</source>
        <translation>Um Docks aus einem Starter oder mit einem Tastenkürzel deines Desktops zu wechseln, lass ihn den Link oben mit dem Namen oder der Nummer eines Docks öffnen, zum Beispiel: xdg-open pelvane://profile/Work</translation>
    </message>
    <message>
        <location filename="../src/app/ProfileRow.cpp" line="+112"/>
        <source>Active Dock</source>
        <translation>Aktives Dock</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Switch to this Dock</source>
        <translation>Zu diesem Dock wechseln</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Active Dock “%@”</source>
        <translation>Aktives Dock „%@“</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Switch to “%@”</source>
        <translation>Zu „%@“ wechseln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Color of “%@”</source>
        <translation>Farbe von „%@“</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Name of Dock %@</source>
        <translation>Name von Dock %@</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete the Dock “%@”</source>
        <translation>Dock „%@“ löschen</translation>
    </message>
    <message>
        <location line="-62"/>
        <source>Dock name</source>
        <translation>Dock-Name</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Delete this Dock</source>
        <translation>Dieses Dock löschen</translation>
    </message>
    <message>
        <location filename="../src/app/BackupSettings.cpp" line="-96"/>
        <source>Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A setup file holds every Dock and all settings — to back them up or move them to another computer.</source>
        <translation>Eine Einrichtungsdatei enthält alle Docks und alle Einstellungen – zum Sichern oder zum Umziehen auf einen anderen Computer.</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Replaces the current Dock’s apps, files and folders with the ones in the macOS Dock preferences file (com.apple.dock.plist in ~/Library/Preferences). Widgets stay.</source>
        <translation>Ersetzt die Apps, Dateien und Ordner des aktuellen Docks durch die aus der Einstellungsdatei eines macOS-Docks (com.apple.dock.plist in ~/Library/Preferences). Widgets bleiben.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The macOS Dock preferences file (com.apple.dock.plist in ~/Library/Preferences) cannot be read. To take over a Mac’s Dock, copy its com.apple.dock.plist there again.</source>
        <translation>Die Einstellungsdatei des macOS-Docks (com.apple.dock.plist in ~/Library/Preferences) kann nicht gelesen werden. Um das Dock eines Macs zu übernehmen, kopiere dessen com.apple.dock.plist noch einmal dorthin.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The macOS Dock preferences file (com.apple.dock.plist in ~/Library/Preferences) cannot be read (%1). To take over a Mac’s Dock, copy its com.apple.dock.plist there again.</source>
        <translation>Die Einstellungsdatei des macOS-Docks (com.apple.dock.plist in ~/Library/Preferences) kann nicht gelesen werden (%1). Um das Dock eines Macs zu übernehmen, kopiere dessen com.apple.dock.plist noch einmal dorthin.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The macOS Dock preferences file (com.apple.dock.plist in ~/Library/Preferences) is the text that “defaults read” prints, which cannot be read here. On the Mac, export the file with “defaults export com.apple.dock com.apple.dock.plist” and copy that instead.</source>
        <translation>Die Einstellungsdatei des macOS-Docks (com.apple.dock.plist in ~/Library/Preferences) ist der Text, den „defaults read“ ausgibt, und kann hier nicht gelesen werden. Exportiere die Datei auf dem Mac mit „defaults export com.apple.dock com.apple.dock.plist“ und kopiere stattdessen diese.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The macOS Dock preferences file (com.apple.dock.plist in ~/Library/Preferences) lists no apps, files or folders.</source>
        <translation>Die Einstellungsdatei des macOS-Docks (com.apple.dock.plist in ~/Library/Preferences) enthält keine Apps, Dateien oder Ordner.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No macOS Dock preferences file was found. To take over a Mac’s Dock, copy its com.apple.dock.plist into ~/Library/Preferences.</source>
        <translation>Es wurde keine Einstellungsdatei eines macOS-Docks gefunden. Um das Dock eines Macs zu übernehmen, kopiere dessen com.apple.dock.plist nach ~/Library/Preferences.</translation>
    </message>
    <message>
        <location line="-81"/>
        <source>Export Setup…</source>
        <translation>Einrichtung exportieren …</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Import Setup…</source>
        <translation>Einrichtung importieren …</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>macOS Dock</source>
        <translation>macOS-Dock</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Replace Apps…</source>
        <translation>Apps ersetzen …</translation>
    </message>
    <message>
        <location line="+100"/>
        <source>Replace apps, files and folders with the macOS Dock?</source>
        <translation>Apps, Dateien und Ordner durch das macOS-Dock ersetzen?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Widgets stay where they are.</source>
        <translation>Widgets bleiben, wo sie sind.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <location filename="../src/app/AboutWindow.cpp" line="-30"/>
        <location filename="../src/app/StatusItem.cpp" line="+8"/>
        <source>About pelvane</source>
        <translation>Über pelvane</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Designed &amp; developed by</source>
        <translation>Gestaltet und entwickelt von</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Version %@</source>
        <translation>Version %@</translation>
    </message>
    <message>
        <location filename="../src/app/SettingsWindow.cpp" line="+55"/>
        <source>pelvane Settings</source>
        <translation>pelvane-Einstellungen</translation>
    </message>
    <message>
        <location filename="../src/app/StatusItem.cpp" line="-2"/>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>pelvane Help</source>
        <translation>pelvane-Hilfe</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Quit pelvane</source>
        <translation>pelvane beenden</translation>
    </message>
    <message>
        <location filename="../src/core/storage/ScanResult.cpp" line="+16"/>
        <source>Other files</source>
        <translation>Andere Dateien</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Library (not scanned)</source>
        <translation>Library (nicht durchsucht)</translation>
    </message>
    <message>
        <location filename="../src/core/system/ByteCountFormat.cpp" line="+40"/>
        <source>1 byte</source>
        <translation>1 Byte</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>bytes</source>
        <translation>Byte</translation>
    </message>
    <message>
        <location filename="../src/core/system/DurationText.cpp" line="+26"/>
        <source>%1 d</source>
        <translation>%1 Tg.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+10"/>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>%1 hr</source>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <location filename="../src/dock/folders/FolderStackView.cpp" line="+81"/>
        <source>No Items</source>
        <translation>Keine Objekte</translation>
    </message>
    <message>
        <location filename="../src/dock/links/LinkEditorWindow.cpp" line="+31"/>
        <source>Edit Link</source>
        <translation>Link bearbeiten</translation>
    </message>
    <message>
        <location filename="../src/dock/previews/PreviewCard.cpp" line="+78"/>
        <source>Minimized</source>
        <translation>Minimiert</translation>
    </message>
    <message>
        <location filename="../src/widgets/ai/AIUsageMenu.cpp" line="+27"/>
        <source>%@ tokens per 5 h</source>
        <translation>%@ Tokens pro 5 Std.</translation>
    </message>
    <message>
        <location filename="../src/widgets/ai/AIUsageCustomize.cpp" line="+42"/>
        <source>Exact plan limits</source>
        <translation>Genaue Tariflimits</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tokens per 5 h</source>
        <translation>Tokens pro 5 Std.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Claude Code</source>
        <translation>Claude Code</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shows the session and weekly limits as Claude reports them, instead of an estimate. Changes the status line in ~/.claude/settings.json; yours keeps working.</source>
        <translation>Zeigt die Sitzungs- und Wochenlimits so, wie Claude sie meldet, statt einer Schätzung. Ändert die Statuszeile in ~/.claude/settings.json; deine funktioniert weiter.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../src/widgets/ai/AIUsageMenu.cpp" line="+23"/>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The bar fills up against this per 5-hour block.</source>
        <translation>Der Balken füllt sich gegen diesen Wert je 5-Stunden-Block.</translation>
    </message>
    <message>
        <location filename="../src/widgets/ai/AIUsageMenu.cpp" line="-13"/>
        <source>No ~/.claude folder yet</source>
        <translation>Noch kein Ordner ~/.claude</translation>
    </message>
    <message>
        <location line="+25"/>
        <location filename="../src/widgets/ai/AIUsagePopout.cpp" line="-211"/>
        <source>Open ~/.claude</source>
        <translation>~/.claude öffnen</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/widgets/ai/AIUsagePopout.cpp" line="+12"/>
        <location filename="../src/widgets/calendar/CalendarMenu.cpp" line="+53"/>
        <location filename="../src/widgets/calendar/RemindersMenu.cpp" line="+30"/>
        <location filename="../src/widgets/stocks/StockDetail.cpp" line="+76"/>
        <location filename="../src/widgets/stocks/StocksMenu.cpp" line="+19"/>
        <location filename="../src/widgets/storage/StorageMenu.cpp" line="+47"/>
        <location filename="../src/widgets/system/BatteryMenu.cpp" line="+13"/>
        <location filename="../src/widgets/system/BatteryPopout.cpp" line="+95"/>
        <location filename="../src/widgets/weather/WeatherMenu.cpp" line="+45"/>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Disconnect Claude Code</source>
        <translation>Claude Code trennen</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../src/widgets/ai/AIUsagePopout.cpp" line="+128"/>
        <source>Show Exact Limits…</source>
        <translation>Genaue Limits zeigen …</translation>
    </message>
    <message>
        <location filename="../src/widgets/ai/AIUsageWidget.cpp" line="+33"/>
        <source>until reset</source>
        <translation>bis zum Zurücksetzen</translation>
    </message>
    <message>
        <location line="+190"/>
        <source>Claude left</source>
        <translation>Claude übrig</translation>
    </message>
    <message>
        <location filename="../src/widgets/ai/ClaudeStatusLine.cpp" line="-150"/>
        <source>~/.claude/settings.json isn’t plain JSON or has an unusual status line. Nothing was changed.</source>
        <translation>~/.claude/settings.json ist kein reines JSON oder hat eine ungewöhnliche Statuszeile. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <location line="+123"/>
        <source>~/.claude/settings.json is not in UTF-8, so it could not be changed without changing other text. Nothing was changed.</source>
        <translation>~/.claude/settings.json ist nicht in UTF-8 und ließ sich daher nicht ändern, ohne anderen Text zu ändern. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Show Claude’s exact plan limits?</source>
        <translation>Die genauen Tariflimits von Claude zeigen?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>pelvane changes the status line in ~/.claude/settings.json, so Claude Code passes it the session and weekly limits. Your current status line keeps working, and Disconnect puts it back.</source>
        <translation>pelvane ändert die Statuszeile in ~/.claude/settings.json, damit Claude Code ihm die Sitzungs- und Wochenlimits übergibt. Deine bisherige Statuszeile funktioniert weiter, und „Trennen“ stellt sie wieder her.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <location line="+139"/>
        <source>Couldn’t change Claude Code’s settings</source>
        <translation>Die Einstellungen von Claude Code konnten nicht geändert werden</translation>
    </message>
    <message>
        <location filename="../src/widgets/gallery/WidgetGalleryView.cpp" line="+147"/>
        <location line="+2"/>
        <source>Search widgets</source>
        <translation>Widgets suchen</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>All Widgets</source>
        <translation>Alle Widgets</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Click + or drag a widget onto the Dock.</source>
        <translation>Klicke auf + oder zieh ein Widget ins Dock.</translation>
    </message>
    <message>
        <location filename="../src/app/help/HelpView.cpp" line="+89"/>
        <source>Welcome…</source>
        <translation>Willkommen …</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>How to</source>
        <translation>So geht’s</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Questions</source>
        <translation>Fragen</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/widgets/gallery/WidgetGalleryView.cpp" line="+48"/>
        <source>Nothing found.</source>
        <translation>Nichts gefunden.</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+1"/>
        <source>Search Help</source>
        <translation>Hilfe durchsuchen</translation>
    </message>
    <message>
        <location filename="../src/widgets/gallery/WidgetMockPreview.cpp" line="+26"/>
        <source>Lunch</source>
        <translation>Mittagessen</translation>
    </message>
    <message>
        <location line="+595"/>
        <source>MON</source>
        <translation>MO</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Personal</source>
        <translation>Privat</translation>
    </message>
    <message>
        <location line="+38"/>
        <location line="+106"/>
        <source>Design review</source>
        <translation>Design-Besprechung</translation>
    </message>
    <message>
        <location line="-102"/>
        <location line="+106"/>
        <source>Team catch-up</source>
        <translation>Team-Abstimmung</translation>
    </message>
    <message>
        <location line="-90"/>
        <location line="+8"/>
        <location line="+97"/>
        <source>Plan the weekend</source>
        <translation>Wochenende planen</translation>
    </message>
    <message>
        <location line="-96"/>
        <source>Pick up groceries</source>
        <translation>Einkäufe abholen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Book an appointment</source>
        <translation>Termin vereinbaren</translation>
    </message>
    <message>
        <location filename="../src/widgets/storage/StorageMenu.cpp" line="-23"/>
        <source>Show Scan Progress…</source>
        <translation>Fortschritt der Suche zeigen …</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel Scan</source>
        <translation>Suche abbrechen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Show Scan Results…</source>
        <translation>Ergebnisse der Suche zeigen …</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scan Home Folder Again…</source>
        <translation>Persönlichen Ordner erneut durchsuchen …</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../src/widgets/storage/StoragePopout.cpp" line="+170"/>
        <location filename="../src/widgets/storage/StorageResultsView.cpp" line="-26"/>
        <source>Scan Home Folder…</source>
        <translation>Persönlichen Ordner durchsuchen …</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open Storage Settings</source>
        <translation>Speichereinstellungen öffnen</translation>
    </message>
    <message>
        <location filename="../src/widgets/storage/StoragePopout.cpp" line="-103"/>
        <source>Storage Settings</source>
        <translation>Speichereinstellungen</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>%1 free of %2</source>
        <translation>%1 von %2 frei</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+19"/>
        <location filename="../src/widgets/storage/StorageResultsView.cpp" line="+46"/>
        <source>Scanning %@…</source>
        <translation>%@ wird durchsucht …</translation>
    </message>
    <message>
        <location line="-8"/>
        <location filename="../src/widgets/storage/StorageResultsWindow.cpp" line="-61"/>
        <source>Home Folder</source>
        <translation>Persönlicher Ordner</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Show Progress</source>
        <translation>Fortschritt zeigen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Largest in Home Folder</source>
        <translation>Das Größte im persönlichen Ordner</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Show Results</source>
        <translation>Ergebnisse zeigen</translation>
    </message>
    <message>
        <location filename="../src/widgets/storage/StorageResultsView.cpp" line="-50"/>
        <source>No scan yet.</source>
        <translation>Noch nicht durchsucht.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>%lld of %lld folders</source>
        <translation>%lld von %lld Ordnern</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Scanned %@</source>
        <translation>Durchsucht %@</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Scan Again…</source>
        <translation>Erneut durchsuchen …</translation>
    </message>
    <message>
        <location filename="../src/widgets/storage/StorageResultsWindow.cpp" line="+55"/>
        <source>Scan your home folder?</source>
        <translation>Deinen persönlichen Ordner durchsuchen?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>pelvane adds up the size of each folder in your home folder, except Library. This can take a few minutes.</source>
        <translation>pelvane zählt die Größe jedes Ordners in deinem persönlichen Ordner zusammen, außer „Library“. Das kann ein paar Minuten dauern.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>pelvane adds up the size of each folder in your home folder. This can take a few minutes.</source>
        <translation>pelvane zählt die Größe jedes Ordners in deinem Benutzerordner zusammen. Das kann einige Minuten dauern.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scan</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <location filename="../src/widgets/storage/StorageService.cpp" line="+169"/>
        <source>Home</source>
        <translation>Persönlich</translation>
    </message>
    <message>
        <location filename="../src/widgets/storage/StorageWidget.cpp" line="+241"/>
        <source>%1: %2 used</source>
        <translation>%1: %2 belegt</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+12"/>
        <source>%1 free</source>
        <translation>%1 frei</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>of %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1: %2 free of %3</source>
        <translation>%1: %2 von %3 frei</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>free</source>
        <translation>frei</translation>
    </message>
    <message>
        <location filename="../src/widgets/system/BatteryPopout.cpp" line="-17"/>
        <location filename="../src/widgets/system/BatteryWidget.cpp" line="+45"/>
        <source>No Batteries</source>
        <translation>Keine Batterien</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Battery Settings</source>
        <translation>Batterieeinstellungen</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Charging</source>
        <translation>Lädt</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+9"/>
        <source>Power Adapter</source>
        <translation>Netzteil</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>On Battery</source>
        <translation>Batteriebetrieb</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Until Full</source>
        <translation>Bis voll</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Power Source</source>
        <translation>Stromquelle</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+1"/>
        <source>Time Remaining</source>
        <translation>Verbleibende Zeit</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Calculating…</source>
        <translation>Wird berechnet …</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Condition</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/widgets/system/SystemActivityPopout.cpp" line="+36"/>
        <location line="+6"/>
        <location line="+20"/>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Service Recommended</source>
        <translation>Wartung empfohlen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Maximum Capacity</source>
        <translation>Maximale Kapazität</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cycle Count</source>
        <translation>Ladezyklen</translation>
    </message>
    <message>
        <location filename="../src/widgets/system/NetworkPopout.cpp" line="+78"/>
        <source>Peak</source>
        <translation>Spitze</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/widgets/system/SystemActivityMenu.cpp" line="+16"/>
        <location filename="../src/widgets/system/SystemActivityPopout.cpp" line="-73"/>
        <source>Open Activity Monitor</source>
        <translation>Aktivitätsanzeige öffnen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+85"/>
        <source>Last 2 Minutes</source>
        <translation>Letzte 2 Minuten</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interface</source>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Local IP</source>
        <translation>Lokale IP</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Last 30 Minutes</source>
        <translation>Letzte 30 Minuten</translation>
    </message>
    <message>
        <location filename="../src/widgets/system/SystemActivityPopout.cpp" line="-15"/>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Load Average</source>
        <translation>Durchschnittslast</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Used</source>
        <translation>Belegt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pressure</source>
        <translation>Auslastung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kernel &amp; Unevictable</source>
        <translation>Kernel &amp; nicht auslagerbar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zswap Pool</source>
        <translation>Zswap-Pool</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Swap Used</source>
        <translation>Belegter Auslagerungsspeicher</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Thermal State</source>
        <translation>Temperaturzustand</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uptime</source>
        <translation>Laufzeit</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Each bar is one core</source>
        <translation>Jeder Balken ist ein Kern</translation>
    </message>
    <message>
        <location line="+11"/>
        <location filename="../src/widgets/system/SystemActivityWidget.cpp" line="+117"/>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/widgets/system/SystemActivityWidget.cpp" line="+1"/>
        <source>Memory</source>
        <translation>RAM</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Elevated</source>
        <translation>Erhöht</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+28"/>
        <source>Critical</source>
        <translation>Kritisch</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Fair</source>
        <translation>Mäßig</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Serious</source>
        <translation>Ernst</translation>
    </message>
    <message>
        <location filename="../src/core/weather/Weather.cpp" line="+271"/>
        <source>weather.clear</source>
        <translation>Klar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mostly Clear</source>
        <translation>Überwiegend klar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Partly Cloudy</source>
        <translation>Teilweise bewölkt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cloudy</source>
        <translation>Bewölkt</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Fog</source>
        <translation>Nebel</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <location line="+1"/>
        <source>Drizzle</source>
        <translation>Nieselregen</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Freezing Drizzle</source>
        <translation>Gefrierender Nieselregen</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Rain</source>
        <translation>Regen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Heavy Rain</source>
        <translation>Starkregen</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Freezing Rain</source>
        <translation>Gefrierender Regen</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <location line="+2"/>
        <source>Snow</source>
        <translation>Schnee</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Heavy Snow</source>
        <translation>Starker Schneefall</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <location line="+1"/>
        <source>Showers</source>
        <translation>Schauer</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Snow Showers</source>
        <translation>Schneeschauer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Thunderstorm</source>
        <translation>Gewitter</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Thunderstorm with Hail</source>
        <translation>Gewitter mit Hagel</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../src/widgets/system/SystemActivityPopout.cpp" line="+4"/>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <location filename="../src/core/ai/AbbreviatedCount.cpp" line="+62"/>
        <location filename="../src/core/system/SystemMath.cpp" line="+172"/>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <location filename="../src/core/system/SystemMath.cpp" line="+1"/>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%@/s</source>
        <translation>%@/s</translation>
    </message>
    <message>
        <location filename="../src/app/welcome/WelcomeView.cpp" line="+120"/>
        <location filename="../src/app/WelcomeWindow.cpp" line="+65"/>
        <source>Welcome to pelvane</source>
        <translation>Willkommen bei pelvane</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A quick check, and your Dock is ready.</source>
        <translation>Ein kurzer Blick, und dein Dock ist bereit.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Window manager</source>
        <translation>Fenstermanager</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>For window previews, minimizing and keeping windows clear of the Dock. Needs a window manager that follows the EWMH standard, as most do.</source>
        <translation>Für Fenstervorschauen, das Minimieren und um Fenster vom Dock fernzuhalten. Braucht einen Fenstermanager, der dem EWMH-Standard folgt, wie die meisten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Check Again</source>
        <translation>Erneut prüfen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Open pelvane at login</source>
        <translation>pelvane beim Anmelden öffnen</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Get Started</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>You’ll find this again under Settings → Help.</source>
        <translation>Du findest dies wieder unter Einstellungen → Hilfe.</translation>
    </message>
    <message>
        <location filename="../src/core/help/HelpContent.cpp" line="+10"/>
        <source>Getting started</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Add apps, files and folders</source>
        <translation>Apps, Dateien und Ordner hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>A running app that isn’t in the Dock: right-click it and choose Keep in Dock.</source>
        <translation>Eine laufende App, die nicht im Dock ist: Klicke sie mit der rechten Maustaste an und wähle „Im Dock behalten“.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Drag items to reorder them; drop one on Trash to remove it.</source>
        <translation>Ziehe Objekte, um sie umzuordnen; lege eines auf den Papierkorb, um es zu entfernen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Add widgets</source>
        <translation>Widgets hinzufügen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Pick a style, then click + or drag the card onto the Dock.</source>
        <translation>Wähle einen Stil, dann klicke auf + oder ziehe die Karte auf das Dock.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Click a widget for details; right-click it for its options and style.</source>
        <translation>Klicke ein Widget für Details an; mit der rechten Maustaste für seine Optionen und seinen Stil.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Switch between Docks</source>
        <translation>Zwischen Docks wechseln</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Switch with Ctrl+Alt+1 to Ctrl+Alt+9, Ctrl + scroll or a two-finger swipe over the Dock.</source>
        <translation>Wechsle mit Strg+Alt+1 bis Strg+Alt+9, Strg + Scrollen oder einem Wischen mit zwei Fingern über dem Dock.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>See an app’s windows</source>
        <translation>Die Fenster einer App sehen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rest the pointer on a running app to see its windows above the Dock.</source>
        <translation>Lass den Zeiger auf einer laufenden App ruhen, um ihre Fenster über dem Dock zu sehen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Click one to bring it to the front, even if it’s minimized.</source>
        <translation>Klicke eines an, um es nach vorn zu holen, auch wenn es minimiert ist.</translation>
    </message>
    <message>
        <location line="-49"/>
        <source>pelvane starts with your file manager and a few widgets.</source>
        <translation>pelvane beginnt mit deiner Dateiverwaltung und ein paar Widgets.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Right-click the Dock between its items or at its ends for its menu; pelvane’s tray item opens Settings too.</source>
        <translation>Klicke mit der rechten Maustaste zwischen die Objekte des Docks oder an seine Enden, um sein Menü zu öffnen; auch das Symbol von pelvane im Systembereich öffnet die Einstellungen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Turn on Open at Login in Settings → General, so it’s always around.</source>
        <translation>Schalte unter Einstellungen → Allgemein „Beim Anmelden öffnen“ ein, damit es immer da ist.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Drag an app, file or folder from your file manager onto the Dock, or a link from your browser.</source>
        <translation>Ziehe eine App, Datei oder einen Ordner aus deiner Dateiverwaltung auf das Dock, oder einen Link aus deinem Browser.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Or right-click the Dock and choose Add Folder… or Add File or App…</source>
        <translation>Oder klicke mit der rechten Maustaste auf das Dock und wähle „Ordner hinzufügen …“ oder „Datei oder App hinzufügen …“.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Right-click the Dock and choose Widget Gallery…</source>
        <translation>Klicke mit der rechten Maustaste auf das Dock und wähle „Widget-Galerie …“.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Choose New Empty Dock or New Dock from Current in pelvane’s tray item or in Settings → Docks to make a second Dock.</source>
        <translation>Wähle „Neues leeres Dock“ oder „Neues Dock aus dem aktuellen“ im Symbol von pelvane im Systembereich oder unter Einstellungen → Docks, um ein zweites Dock anzulegen.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>To switch from your desktop’s launcher or keyboard shortcuts, have them open pelvane://profile/ followed by a Dock’s name.</source>
        <translation>Um aus dem Starter oder mit Tastenkürzeln deines Desktops zu wechseln, lass sie pelvane://profile/ gefolgt vom Namen eines Docks öffnen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Give each Dock a color in Settings → Docks; it shows in the tray item’s menu and on the Dock’s grip.</source>
        <translation>Gib jedem Dock unter Einstellungen → Docks eine Farbe; sie erscheint im Menü des Symbols im Systembereich und am Griff des Docks.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>A minimized window, or one on another workspace, shows its last picture or the app’s icon.</source>
        <translation>Ein minimiertes Fenster oder eines auf einer anderen Arbeitsfläche zeigt sein letztes Bild oder das Symbol der App.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>My desktop’s panel still shows up.</source>
        <translation>Die Leiste meines Desktops ist noch zu sehen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>pelvane runs beside your desktop’s own panels and docks and never hides them. Hide or remove one in your desktop’s own settings, or put pelvane on another edge in the Appearance tab.</source>
        <translation>pelvane läuft neben den eigenen Leisten und Docks deines Desktops und blendet sie nie aus. Blende eine in den Einstellungen deines Desktops aus oder entferne sie, oder setze pelvane im Tab „Erscheinungsbild“ an einen anderen Rand.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Windows end up behind the Dock.</source>
        <translation>Fenster landen hinter dem Dock.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Turn on “Keep windows clear of the Dock” in the General tab: windows that reach under a Dock that stays shown are then moved and shrunk to end above it. It works whenever a window manager runs; there is no permission to give.</source>
        <translation>Schalte „Fenster vom Dock fernhalten“ im Tab „Allgemein“ ein: Fenster, die unter ein sichtbar bleibendes Dock reichen, werden dann so verschoben und verkleinert, dass sie über ihm enden. Das geht, sobald ein Fenstermanager läuft; eine Erlaubnis ist nicht nötig.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>App badges don’t show.</source>
        <translation>App-Kennzeichen werden nicht angezeigt.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Window previews show icons instead of pictures.</source>
        <translation>Fenstervorschauen zeigen Symbole statt Bilder.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A window that is minimized or on another workspace cannot be pictured: its preview shows the last picture pelvane took of it since it started, else the app’s icon. No permission is needed; without a compositing manager, the parts of a window that others cover stay blank.</source>
        <translation>Ein minimiertes Fenster oder eines auf einer anderen Arbeitsfläche lässt sich nicht abbilden: Seine Vorschau zeigt das letzte Bild, das pelvane seit dem Start davon gemacht hat, sonst das Symbol der App. Eine Erlaubnis ist nicht nötig; ohne Compositing-Manager bleiben die von anderen Fenstern verdeckten Teile leer.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Clicking an app brings only one of its windows.</source>
        <translation>Ein Klick auf eine App holt nur eines ihrer Fenster.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Activating an app brings its last used window to the front. To bring all its windows forward, turn on “Clicking an app brings all its windows forward” in the General tab.</source>
        <translation>Eine App zu aktivieren holt ihr zuletzt benutztes Fenster nach vorn. Um alle ihre Fenster nach vorn zu holen, schalte „Ein Klick auf eine App holt alle ihre Fenster nach vorn“ im Tab „Allgemein“ ein.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Can clicking an app minimize it?</source>
        <translation>Kann ein Klick eine App minimieren?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yes: turn on “Click an app to minimize it when it’s in front” in the General tab. A click on the app in front then minimizes its window, or all its windows when a click brings all windows forward. It needs a window manager.</source>
        <translation>Ja: Schalte „Eine App im Vordergrund per Klick minimieren“ im Tab „Allgemein“ ein. Ein Klick auf die App im Vordergrund minimiert dann ihr Fenster, oder alle ihre Fenster, wenn ein Klick alle Fenster nach vorn holt. Dafür braucht es einen Fenstermanager.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>How do I change a link’s name or icon?</source>
        <translation>Wie ändere ich den Namen oder das Symbol eines Links?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Right-click the link and choose “Edit Link…”. A link shows its website’s icon until you choose one of the symbols or an image of your own there; its name and address change there too.</source>
        <translation>Klicke den Link mit der rechten Maustaste an und wähle „Link bearbeiten …“. Ein Link zeigt das Symbol seiner Website, bis du dort eines der Symbole oder ein eigenes Bild wählst; auch Name und Adresse änderst du dort.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>An app’s icon looks different from other docks.</source>
        <translation>Das Symbol einer App sieht anders aus als in anderen Docks.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>How do I move my Docks to another computer?</source>
        <translation>Wie bringe ich meine Docks auf einen anderen Computer?</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>pelvane takes each app’s icon from your icon theme, so it may differ from what other docks show. For another picture, right-click the app and choose “Change Icon…”.</source>
        <translation>pelvane nimmt das Symbol jeder App aus deinem Symbolthema, daher kann es von dem abweichen, was andere Docks zeigen. Für ein anderes Bild klicke die App mit der rechten Maustaste an und wähle „Symbol ändern …“.</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>pelvane shows the counts that apps announce to docks and task bars, as chat and mail apps do; an app that announces none has no badge. The badge sits on the tile of the app’s desktop entry, pinned or running, and goes when the app hides it or quits. An app that asks for attention without a count shows an exclamation mark. No permission is needed.</source>
        <translation>pelvane zeigt die Zähler, die Apps an Docks und Taskleisten melden, wie Chat- und Mail-Apps es tun; eine App, die keinen meldet, hat kein Kennzeichen. Das Kennzeichen sitzt auf der Kachel des Desktop-Eintrags der App, ob angeheftet oder laufend, und verschwindet, wenn die App es ausblendet oder beendet wird. Eine App, die ohne Zähler um Aufmerksamkeit bittet, zeigt ein Ausrufezeichen. Es ist keine Berechtigung nötig.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Where is the Dock in fullscreen apps?</source>
        <translation>Wo ist das Dock bei Apps im Vollbild?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It hides so as not to cover the app. Rest the pointer on the screen edge for a moment to bring it back.</source>
        <translation>Es verschwindet, um die App nicht zu verdecken. Lass den Zeiger kurz am Bildschirmrand ruhen, um es zurückzuholen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>An alarm didn’t ring.</source>
        <translation>Ein Wecker hat nicht geklingelt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarms ring only while pelvane runs and the computer is awake. Turn on “Open at Login” in the General tab, so that it always runs.</source>
        <translation>Wecker klingeln nur, solange pelvane läuft und der Computer wach ist. Schalte „Beim Anmelden öffnen“ im Tab „Allgemein“ ein, damit es immer läuft.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>“Export Setup…” in the Backup tab writes every Dock and all settings to a file. On the other computer, choose “Import Setup…” in the same tab and pick that file.</source>
        <translation>„Einrichtung exportieren …“ im Tab „Sicherung“ schreibt alle Docks und Einstellungen in eine Datei. Wähle auf dem anderen Computer „Einrichtung importieren …“ im selben Tab und dann diese Datei.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The storage scan asks for access to folders.</source>
        <translation>Die Speicherprüfung fragt nach Zugriff auf Ordner.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Linux asks nothing for your folders: the only question is pelvane’s own “Scan your home folder?”, and nothing is read before you answer “Scan”. The scan sizes the folders of your home folder, never a top-level Library folder, and does not enter other drives.</source>
        <translation>Linux fragt nichts für deine Ordner: Die einzige Frage ist pelvanes eigenes „Deinen persönlichen Ordner durchsuchen?“, und nichts wird gelesen, bevor du mit „Durchsuchen“ antwortest. Die Durchsuchung misst die Ordner deines Benutzerordners, nie einen Library-Ordner auf oberster Ebene, und betritt keine anderen Laufwerke.</translation>
    </message>
    <message>
        <location filename="../src/widgets/actions/AirDropWidget.cpp" line="+53"/>
        <source>Drop files here to send them with AirDrop</source>
        <translation>Dateien hier ablegen, um sie mit AirDrop zu senden</translation>
    </message>
    <message>
        <location filename="../src/widgets/actions/ShortcutMenu.cpp" line="+3"/>
        <source>No Shortcuts Found</source>
        <translation>Keine Kurzbefehle gefunden</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Reload List</source>
        <translation>Liste neu laden</translation>
    </message>
    <message>
        <location filename="../src/widgets/actions/ShortcutWidget.cpp" line="+76"/>
        <source>Run “%@”</source>
        <translation>„%@“ ausführen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose Shortcut</source>
        <translation>Kurzbefehl auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Right-click to pick a shortcut</source>
        <translation>Rechtsklick, um einen Kurzbefehl zu wählen</translation>
    </message>
    <message>
        <location filename="../src/widgets/hydration/HydrationMenu.cpp" line="-15"/>
        <location filename="../src/widgets/hydration/HydrationPopout.cpp" line="-51"/>
        <source>Undo Last Glass</source>
        <translation>Letztes Glas zurücknehmen</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../src/widgets/hydration/HydrationPopout.cpp" line="-9"/>
        <source>Reset Today</source>
        <translation>Heute zurücksetzen</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../src/widgets/hydration/HydrationPopout.cpp" line="+50"/>
        <source>%lld Glasses</source>
        <translation>%lld Gläser</translation>
    </message>
    <message>
        <location filename="../src/widgets/hydration/HydrationPopout.cpp" line="-40"/>
        <source>Add a Glass</source>
        <translation>Ein Glas hinzufügen</translation>
    </message>
    <message>
        <location line="+62"/>
        <location filename="../src/widgets/hydration/HydrationWidget.cpp" line="-3"/>
        <source>Goal reached</source>
        <translation>Ziel erreicht</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/widgets/hydration/HydrationWidget.cpp" line="-2"/>
        <source>Time to drink</source>
        <translation>Zeit zu trinken</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%lld more to go</source>
        <translation>Noch %lld</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>of %lld glasses · %@ of %@</source>
        <translation>von %lld Gläsern · %@ von %@</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Daily Goal: %lld</source>
        <translation>Tagesziel: %lld</translation>
    </message>
    <message>
        <location filename="../src/widgets/hydration/HydrationWidget.cpp" line="+4"/>
        <source>Next drink</source>
        <translation>Nächstes Glas</translation>
    </message>
    <message>
        <location filename="../src/core/hydration/Hydration.cpp" line="+169"/>
        <source>fl oz</source>
        <translation>fl oz</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+13"/>
        <source>ml</source>
        <translation>ml</translation>
    </message>
    <message>
        <location line="-12"/>
        <location line="+10"/>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>oz</source>
        <translation>oz</translation>
    </message>
    <message>
        <location filename="../src/core/media/MusicPlayer.cpp" line="+23"/>
        <location line="+31"/>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <location filename="../src/widgets/media/NowPlayingCustomize.cpp" line="+20"/>
        <location filename="../src/widgets/media/NowPlayingMenu.cpp" line="+20"/>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../src/widgets/media/NowPlayingMenu.cpp" line="+10"/>
        <source>Hide When No Player Is Running</source>
        <translation>Ausblenden, wenn kein Player läuft</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Player</source>
        <translation>Player</translation>
    </message>
    <message>
        <location filename="../src/widgets/media/NowPlayingMenu.cpp" line="+11"/>
        <location filename="../src/widgets/media/NowPlayingPopout.cpp" line="+74"/>
        <source>Open %@</source>
        <translation>%@ öffnen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Automation Settings…</source>
        <translation>Automatisierungseinstellungen …</translation>
    </message>
    <message>
        <location filename="../src/widgets/media/NowPlayingPopout.cpp" line="-218"/>
        <source>Playback Position</source>
        <translation>Wiedergabeposition</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Previous Track</source>
        <translation>Vorheriger Titel</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+116"/>
        <source>Play</source>
        <translation>Wiedergeben</translation>
    </message>
    <message>
        <location line="-115"/>
        <source>Next Track</source>
        <translation>Nächster Titel</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <location line="+86"/>
        <location filename="../src/widgets/media/NowPlayingWidget.cpp" line="-237"/>
        <location line="+34"/>
        <location line="+100"/>
        <source>Unknown Track</source>
        <translation>Unbekannter Titel</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%@ Volume</source>
        <translation>Lautstärke von %@</translation>
    </message>
    <message>
        <location filename="../src/core/stocks/StockPriceDisplay.cpp" line="+46"/>
        <source>Change</source>
        <translation>Veränderung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Price Only</source>
        <translation>Nur Kurs</translation>
    </message>
    <message>
        <location filename="../src/widgets/stocks/StockDetail.cpp" line="+179"/>
        <location filename="../src/widgets/stocks/StockListRow.cpp" line="+134"/>
        <location filename="../src/widgets/stocks/StocksWidget.cpp" line="+137"/>
        <location filename="../src/widgets/weather/WeatherPopout.cpp" line="-41"/>
        <location filename="../src/widgets/weather/WeatherWidget.cpp" line="+257"/>
        <source>No data</source>
        <translation>Keine Daten</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../src/widgets/weather/WeatherPopout.cpp" line="+0"/>
        <source>Loading…</source>
        <translation>Wird geladen …</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>As of %1</source>
        <translation>Stand: %1</translation>
    </message>
    <message>
        <location filename="../src/widgets/stocks/StockDetailChart.cpp" line="+157"/>
        <source>Prev. close %1</source>
        <translation>Vortag %1</translation>
    </message>
    <message>
        <location filename="../src/widgets/stocks/StocksMenu.cpp" line="-3"/>
        <source>Edit Watchlist…</source>
        <translation>Merkliste bearbeiten …</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Open in Stocks</source>
        <translation>In Aktien öffnen</translation>
    </message>
    <message>
        <location filename="../src/widgets/stocks/StocksPopout.cpp" line="+96"/>
        <source>Open Stocks</source>
        <translation>Aktien öffnen</translation>
    </message>
    <message>
        <location filename="../src/widgets/stocks/StocksCustomize.cpp" line="-315"/>
        <location filename="../src/widgets/stocks/StocksWatchlistWindow.cpp" line="+19"/>
        <source>Symbols</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <location filename="../src/widgets/stocks/StocksWatchlistWindow.cpp" line="+13"/>
        <source>Comma-separated Yahoo Finance symbols. The Watchlist style shows the first three.</source>
        <translation>Durch Kommas getrennte Yahoo-Finance-Symbole. Der Stil „Merkliste“ zeigt die ersten drei.</translation>
    </message>
    <message>
        <location filename="../src/widgets/stocks/StocksCustomize.cpp" line="-5"/>
        <source>Find a Stock</source>
        <translation>Aktie suchen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Name or ticker</source>
        <translation>Name oder Symbol</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tickers</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Price Display</source>
        <translation>Kursanzeige</translation>
    </message>
    <message>
        <location line="+35"/>
        <location filename="../src/widgets/stocks/StocksWatchlistWindow.cpp" line="+33"/>
        <source>Enter at least one symbol.</source>
        <translation>Gib mindestens ein Symbol ein.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/widgets/stocks/StocksWatchlistWindow.cpp" line="+8"/>
        <source>Not a symbol: %1</source>
        <translation>Kein Symbol: %1</translation>
    </message>
    <message>
        <location line="+157"/>
        <source>Comma-separated. The widget shows the first three.</source>
        <translation>Durch Kommas getrennt. Das Widget zeigt die ersten drei.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Comma-separated. The widget shows the first one.</source>
        <translation>Durch Kommas getrennt. Das Widget zeigt das erste.</translation>
    </message>
    <message>
        <location line="+34"/>
        <location filename="../src/widgets/stocks/StocksWatchlistWindow.cpp" line="+18"/>
        <source>Unknown symbol: %1</source>
        <translation>Unbekanntes Symbol: %1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Display Names</source>
        <translation>Anzeigenamen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Optional, shown instead of the ticker.</source>
        <translation>Optional, wird statt des Symbols angezeigt.</translation>
    </message>
    <message>
        <location filename="../src/core/weather/TemperatureUnit.cpp" line="+18"/>
        <source>Celsius</source>
        <translation>Celsius</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fahrenheit</source>
        <translation>Fahrenheit</translation>
    </message>
    <message>
        <location filename="../src/widgets/weather/CurrentLocation.cpp" line="+111"/>
        <location filename="../src/widgets/weather/WeatherLocationWindow.cpp" line="+4"/>
        <source>Current Location</source>
        <translation>Aktueller Ort</translation>
    </message>
    <message>
        <location filename="../src/widgets/weather/WeatherLocationWindow.cpp" line="-14"/>
        <source>Weather Location</source>
        <translation>Wetterort</translation>
    </message>
    <message>
        <location filename="../src/widgets/weather/WeatherCustomize.cpp" line="-55"/>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../src/widgets/weather/WeatherLocationWindow.cpp" line="+9"/>
        <source>Search for a city</source>
        <translation>Nach einer Stadt suchen</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../src/widgets/weather/WeatherLocationWindow.cpp" line="+4"/>
        <location filename="../src/widgets/weather/WeatherMenu.cpp" line="-21"/>
        <source>Use Current Location</source>
        <translation>Aktuellen Ort verwenden</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>°F</source>
        <translation>°F</translation>
    </message>
    <message>
        <location line="-60"/>
        <location filename="../src/widgets/weather/WeatherLocationWindow.cpp" line="+14"/>
        <source>Current: %@</source>
        <translation>Aktuell: %@</translation>
    </message>
    <message>
        <location filename="../src/widgets/weather/WeatherLocationWindow.cpp" line="+37"/>
        <source>Your location could not be found: the desktop’s location service (GeoClue) could not be reached or found no position.</source>
        <translation>Dein Standort wurde nicht gefunden: Der Ortungsdienst des Desktops (GeoClue) war nicht erreichbar oder fand keine Position.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Location access is turned off. Allow it in your desktop’s privacy settings.</source>
        <translation>Der Zugriff auf den Standort ist aus. Erlaube ihn in den Datenschutzeinstellungen deines Desktops.</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Type a city name</source>
        <translation>Gib einen Stadtnamen ein</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No places found</source>
        <translation>Keine Orte gefunden</translation>
    </message>
    <message>
        <location filename="../src/widgets/stocks/StocksCustomize.cpp" line="-310"/>
        <location filename="../src/widgets/weather/WeatherLocationWindow.cpp" line="+2"/>
        <source>Search failed. Check your connection.</source>
        <translation>Suche fehlgeschlagen. Überprüfe deine Verbindung.</translation>
    </message>
    <message>
        <location filename="../src/widgets/weather/WeatherMenu.cpp" line="-3"/>
        <location filename="../src/widgets/weather/WeatherPopout.cpp" line="-121"/>
        <source>Change Location…</source>
        <translation>Ort ändern …</translation>
    </message>
    <message>
        <location filename="../src/widgets/weather/WeatherCustomize.cpp" line="+69"/>
        <location filename="../src/widgets/weather/WeatherMenu.cpp" line="+13"/>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <location filename="../src/widgets/weather/WeatherMenu.cpp" line="+16"/>
        <location filename="../src/widgets/weather/WeatherPopout.cpp" line="+2"/>
        <source>Open Weather</source>
        <translation>Wetter öffnen</translation>
    </message>
    <message>
        <location filename="../src/widgets/weather/WeatherPopout.cpp" line="-5"/>
        <source>Next 12 Hours</source>
        <translation>Nächste 12 Stunden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>7-Day Forecast</source>
        <translation>7-Tage-Vorhersage</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>%@ · H %@ L %@</source>
        <translation>%@ · H %@ T %@</translation>
    </message>
    <message>
        <location filename="../src/widgets/calendar/CalendarChecklist.cpp" line="+42"/>
        <source>Show Events From</source>
        <translation>Termine zeigen aus</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No calendars</source>
        <translation>Keine Kalender</translation>
    </message>
    <message>
        <location filename="../src/widgets/calendar/CalendarColumn.cpp" line="+133"/>
        <location filename="../src/widgets/calendar/CalendarNoEvents.cpp" line="+18"/>
        <location filename="../src/widgets/calendar/CalendarPopout.cpp" line="+12"/>
        <source>No events</source>
        <translation>Keine Termine</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/widgets/calendar/CalendarNoEvents.cpp" line="+2"/>
        <source>Next 24 hours</source>
        <translation>Nächste 24 Stunden</translation>
    </message>
    <message>
        <location filename="../src/widgets/calendar/CalendarCustomize.cpp" line="+24"/>
        <location filename="../src/widgets/calendar/CalendarMenu.cpp" line="-7"/>
        <source>Include All-Day Events</source>
        <translation>Ganztägige Termine einbeziehen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Events</source>
        <translation>Termine</translation>
    </message>
    <message>
        <location filename="../src/widgets/calendar/CalendarMenu.cpp" line="-25"/>
        <location filename="../src/widgets/calendar/CalendarPopout.cpp" line="+18"/>
        <source>Open Calendar</source>
        <translation>Kalender öffnen</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../src/widgets/calendar/CalendarPopout.cpp" line="+17"/>
        <source>Calendars</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <location filename="../src/widgets/calendar/CalendarPopout.cpp" line="-66"/>
        <source>Calendars…</source>
        <translation>Kalender …</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>All Day</source>
        <translation>Ganztägig</translation>
    </message>
    <message>
        <location filename="../src/widgets/calendar/VideoCallButton.cpp" line="+30"/>
        <source>Join Video Call</source>
        <translation>Videoanruf beitreten</translation>
    </message>
    <message>
        <location filename="../src/widgets/calendar/ReminderCheckButton.cpp" line="+23"/>
        <location line="+22"/>
        <source>Complete</source>
        <translation>Erledigen</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../src/widgets/calendar/ReminderRow.cpp" line="+142"/>
        <location line="+14"/>
        <source>Undo</source>
        <translation>Widerrufen</translation>
    </message>
    <message>
        <location filename="../src/widgets/calendar/RemindersCustomize.cpp" line="+32"/>
        <location filename="../src/widgets/calendar/RemindersMenu.cpp" line="-17"/>
        <source>All Lists</source>
        <translation>Alle Listen</translation>
    </message>
    <message>
        <location filename="../src/widgets/calendar/RemindersMenu.cpp" line="+11"/>
        <location filename="../src/widgets/calendar/RemindersPopout.cpp" line="-100"/>
        <source>Open Reminders</source>
        <translation>Erinnerungen öffnen</translation>
    </message>
    <message>
        <location filename="../src/widgets/calendar/RemindersPopout.cpp" line="-100"/>
        <location filename="../src/widgets/calendar/RemindersWidget.cpp" line="+36"/>
        <location line="+94"/>
        <source>All done</source>
        <translation>Alles erledigt</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Add a reminder</source>
        <translation>Erinnerung hinzufügen</translation>
    </message>
    <message>
        <location line="+158"/>
        <source>%lld open</source>
        <translation>%lld offen</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Completed “%@”</source>
        <translation>„%@“ erledigt</translation>
    </message>
    <message>
        <location filename="../src/widgets/calendar/EventStoreService.cpp" line="+440"/>
        <source>No calendar application is installed</source>
        <translation>Keine Kalender-App installiert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No tasks application is installed</source>
        <translation>Keine Aufgaben-App installiert</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No calendar service</source>
        <translation>Kein Kalenderdienst</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Calendars and reminders are read from the desktop’s calendar service (Evolution Data Server), which is not running or not installed. They appear here by themselves once it runs.</source>
        <translation>Kalender und Erinnerungen werden aus dem Kalenderdienst des Desktops (Evolution Data Server) gelesen, der nicht läuft oder nicht installiert ist. Sobald er läuft, erscheinen sie hier von selbst.</translation>
    </message>
    <message>
        <location filename="../src/widgets/media/NowPlayingService.cpp" line="+361"/>
        <source>No Access</source>
        <translation>Kein Zugriff</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not Playing</source>
        <translation>Keine Wiedergabe</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The player refused to be controlled</source>
        <translation>Der Player lässt sich nicht steuern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Start a music player</source>
        <translation>Starte einen Musikplayer</translation>
    </message>
    <message>
        <location filename="../src/dock/bar/ScrollArrows.cpp" line="+50"/>
        <source>Scroll Back</source>
        <translation>Zurückblättern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Scroll Forward</source>
        <translation>Vorblättern</translation>
    </message>
    <message>
        <location filename="../src/widgets/gallery/GalleryCard.cpp" line="-95"/>
        <source>%@ (%@)</source>
        <extracomment>A widget&apos;s style and its kind, as a screen reader reads a gallery card: &quot;Bars (System Activity)&quot;.</extracomment>
        <translation>%@ (%@)</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>Add %@ to the Dock</source>
        <translation>%@ zum Dock hinzufügen</translation>
    </message>
    <message>
        <location filename="../src/widgets/kit/PopoutStepper.cpp" line="+51"/>
        <source>Decrease</source>
        <translation>Verringern</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Increase</source>
        <translation>Erhöhen</translation>
    </message>
</context>
</TS>
