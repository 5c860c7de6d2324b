<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>pelvane</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Use as Icon</source>
        <translation>Als Symbol verwenden</translation>
    </message>
    <message>
        <source>The icon could not be used.</source>
        <translation>Das Symbol konnte nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The setup could not be exported.</source>
        <translation>Die Einrichtung konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>The setup could not be imported.</source>
        <translation>Die Einrichtung konnte nicht importiert werden.</translation>
    </message>
    <message>
        <source>The system Dock’s items could not be found.</source>
        <translation>Die Objekte des System-Docks wurden nicht gefunden.</translation>
    </message>
    <message>
        <source>Your Dock was left as it is.</source>
        <translation>Dein Dock bleibt, wie es ist.</translation>
    </message>
    <message>
        <source>Add to Dock</source>
        <translation>Zum Dock hinzufügen</translation>
    </message>
    <message>
        <source>Rename Folder in Dock</source>
        <translation>Ordner im Dock umbenennen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Are you sure you want to permanently erase the items in the Trash?</source>
        <translation>Möchtest du die Objekte im Papierkorb wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>You can’t undo this action.</source>
        <translation>Du kannst diese Aktion nicht widerrufen.</translation>
    </message>
    <message>
        <source>Empty Trash</source>
        <translation>Papierkorb leeren</translation>
    </message>
    <message>
        <source>Profile %lld</source>
        <translation>Profil %lld</translation>
    </message>
    <message>
        <source>“%1” could not be opened.</source>
        <translation>„%1“ konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>“%1” could not be shown in the file manager.</source>
        <translation>„%1“ konnte nicht in der Dateiverwaltung gezeigt werden.</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>No Color</source>
        <translation>Keine Farbe</translation>
    </message>
    <message>
        <source>Widget Gallery…</source>
        <translation>Widget-Galerie …</translation>
    </message>
    <message>
        <source>Add Widget</source>
        <translation>Widget hinzufügen</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Ordner hinzufügen …</translation>
    </message>
    <message>
        <source>Add File or App…</source>
        <translation>Datei oder App hinzufügen …</translation>
    </message>
    <message>
        <source>Add Spacer</source>
        <translation>Abstand hinzufügen</translation>
    </message>
    <message>
        <source>Add Small Spacer</source>
        <translation>Kleinen Abstand hinzufügen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Bigger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>Magnification</source>
        <translation>Vergrößerung</translation>
    </message>
    <message>
        <source>Switch Dock</source>
        <translation>Dock wechseln</translation>
    </message>
    <message>
        <source>Dock Settings…</source>
        <translation>Dock-Einstellungen …</translation>
    </message>
    <message>
        <source>Drag to resize the Dock</source>
        <translation>Ziehen, um die Größe des Docks zu ändern</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Empty Trash…</source>
        <translation>Papierkorb leeren …</translation>
    </message>
    <message>
        <source>Keep in Dock</source>
        <translation>Im Dock behalten</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Remove Spacer</source>
        <translation>Abstand entfernen</translation>
    </message>
    <message>
        <source>Add Spacer After</source>
        <translation>Abstand dahinter hinzufügen</translation>
    </message>
    <message>
        <source>Remove from Dock</source>
        <translation>Aus dem Dock entfernen</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>Umbenennen …</translation>
    </message>
    <message>
        <source>Show Name Below Icon</source>
        <translation>Namen unter dem Symbol zeigen</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Show Letter</source>
        <translation>Buchstaben zeigen</translation>
    </message>
    <message>
        <source>Display As</source>
        <translation>Darstellen als</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>Stapel</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>Change Icon…</source>
        <translation>Symbol ändern …</translation>
    </message>
    <message>
        <source>Reset Icon</source>
        <translation>Symbol zurücksetzen</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Dock</translation>
    </message>
    <message>
        <source>Shows the chosen Dock while this Focus is on.</source>
        <translation>Zeigt das gewählte Dock, solange dieser Fokus aktiv ist.</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>Apple Icon</source>
        <translation>Apple-Symbol</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Supported Files</source>
        <translation>Unterstützte Dateien</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>In der Dateiverwaltung zeigen</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>In der Dateiverwaltung öffnen</translation>
    </message>
    <message>
        <source>The folder keeps its name in the file manager.</source>
        <translation>Der Ordner behält seinen Namen in der Dateiverwaltung.</translation>
    </message>
    <message>
        <source>Spacer</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date Added</source>
        <translation>Hinzugefügt am</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Geändert am</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Unschärfe</translation>
    </message>
    <message>
        <source>Alongside the macOS Dock</source>
        <translation>Neben dem macOS-Dock</translation>
    </message>
    <message>
        <source>Replace the macOS Dock</source>
        <translation>macOS-Dock ersetzen</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Translucent</source>
        <translation>Durchscheinend</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Jeden Tag</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Werktags</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>Am Wochenende</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Short Break</source>
        <translation>Kurze Pause</translation>
    </message>
    <message>
        <source>Long Break</source>
        <translation>Lange Pause</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Week %lld</source>
        <translation>Woche %lld</translation>
    </message>
    <message>
        <source>Clocks</source>
        <translation>Uhren</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>Sticky Notes</source>
        <translation>Notizzettel</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Medien</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Wetter</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Finanzen</translation>
    </message>
    <message>
        <source>Stocks</source>
        <translation>Aktien</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>World Clock</source>
        <translation>Weltuhr</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <translation>Stoppuhr</translation>
    </message>
    <message>
        <source>Focus Timer</source>
        <translation>Fokus-Timer</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Time Progress</source>
        <translation>Zeitfortschritt</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Hydration</source>
        <translation>Trinken</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Now Playing</source>
        <translation>Aktuelle Wiedergabe</translation>
    </message>
    <message>
        <source>Batteries</source>
        <translation>Batterien</translation>
    </message>
    <message>
        <source>System Activity</source>
        <translation>Systemaktivität</translation>
    </message>
    <message>
        <source>Network Activity</source>
        <translation>Netzwerkaktivität</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>AI Usage</source>
        <translation>KI-Nutzung</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Kurzbefehl</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>Digital</translation>
    </message>
    <message>
        <source>With Seconds</source>
        <translation>Mit Sekunden</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Stadt</translation>
    </message>
    <message>
        <source>Cities</source>
        <translation>Städte</translation>
    </message>
    <message>
        <source>Date + next event</source>
        <translation>Datum + nächster Termin</translation>
    </message>
    <message>
        <source>Next event</source>
        <translation>Nächster Termin</translation>
    </message>
    <message>
        <source>Date + agenda</source>
        <translation>Datum + Tagesplan</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Next reminder</source>
        <translation>Nächste Erinnerung</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Sticky Note</source>
        <translation>Notizzettel</translation>
    </message>
    <message>
        <source>Wide</source>
        <translation>Breit</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Mini</source>
        <translation>Mini</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Percentage ring</source>
        <translation>Prozentring</translation>
    </message>
    <message>
        <source>Icon only</source>
        <translation>Nur Symbol</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Zahlen</translation>
    </message>
    <message>
        <source>Rings</source>
        <translation>Ringe</translation>
    </message>
    <message>
        <source>Bars</source>
        <translation>Balken</translation>
    </message>
    <message>
        <source>With chart</source>
        <translation>Mit Diagramm</translation>
    </message>
    <message>
        <source>Numbers only</source>
        <translation>Nur Zahlen</translation>
    </message>
    <message>
        <source>Ring</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>Wetterlage</translation>
    </message>
    <message>
        <source>Forecast</source>
        <translation>Vorhersage</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>Aktie</translation>
    </message>
    <message>
        <source>Watchlist</source>
        <translation>Beobachtungsliste</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Rings once, then switches off.</source>
        <translation>Klingelt einmal und schaltet sich dann aus.</translation>
    </message>
    <message>
        <source>Rings while pelvane is running.</source>
        <translation>Klingelt, solange pelvane läuft.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Snooze %lld min</source>
        <translation>Schlummern %lld Min.</translation>
    </message>
    <message>
        <source>Cancel Snooze</source>
        <translation>Schlummern beenden</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten …</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>Snoozed until %@</source>
        <translation>Schlummert bis %@</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Set a time</source>
        <translation>Uhrzeit einstellen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>%lldm</source>
        <translation>%lldm</translation>
    </message>
    <message>
        <source>%lldh %lldm</source>
        <translation>%lldh %lldm</translation>
    </message>
    <message>
        <source>%lldd %lldh</source>
        <translation>%lldT %lldh</translation>
    </message>
    <message>
        <source>%lldh</source>
        <translation>%lldh</translation>
    </message>
    <message>
        <source>%lldd</source>
        <translation>%lldT</translation>
    </message>
    <message>
        <source>Set a date</source>
        <translation>Datum einstellen</translation>
    </message>
    <message>
        <source>Play Sound When a Phase Ends</source>
        <translation>Ton am Ende einer Phase abspielen</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Zyklus</translation>
    </message>
    <message>
        <source>Sessions</source>
        <translation>Sitzungen</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Focus Length</source>
        <translation>Fokusdauer</translation>
    </message>
    <message>
        <source>%lld min</source>
        <translation>%lld Min.</translation>
    </message>
    <message>
        <source>Take a Break</source>
        <translation>Pause machen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>%@ · Session %lld of %lld</source>
        <translation>%@ · Sitzung %lld von %lld</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Timer · %lld min</source>
        <translation>Timer · %lld Min.</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Lap %lld · %@</source>
        <translation>Runde %lld · %@</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Add City</source>
        <translation>Stadt hinzufügen</translation>
    </message>
    <message>
        <source>Remove %@</source>
        <translation>%@ entfernen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Not built yet</source>
        <translation>Noch nicht gebaut</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Details zeigen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Remove Widget</source>
        <translation>Widget entfernen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Docks</source>
        <translation>Docks</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>pelvane</source>
        <translation>pelvane</translation>
    </message>
    <message>
        <source>Replacing hides Apple’s Dock while pelvane runs and brings it back when pelvane quits.</source>
        <translation>Beim Ersetzen wird Apples Dock ausgeblendet, solange pelvane läuft, und beim Beenden von pelvane zurückgebracht.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Restart pelvane to change the language</source>
        <translation>pelvane neu starten, um die Sprache zu wechseln</translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation>Jetzt neu starten</translation>
    </message>
    <message>
        <source>Open at Login</source>
        <translation>Beim Anmelden öffnen</translation>
    </message>
    <message>
        <source>Keep windows clear of the Dock</source>
        <translation>Fenster vom Dock fernhalten</translation>
    </message>
    <message>
        <source>macOS only leaves room for its own Dock. With this on, windows snapped or zoomed to the screen edge — by Magnet, Rectangle or the green button — are shrunk to end above pelvane. Needs Accessibility access, like the badges.</source>
        <translation>macOS lässt nur für sein eigenes Dock Platz. Ist dies an, werden Fenster, die an den Bildschirmrand gelegt oder gezoomt werden – mit Magnet, Rectangle oder der grünen Taste –, so verkleinert, dass sie über pelvane enden. Braucht Zugriff auf die Bedienungshilfen, wie die Kennzeichen.</translation>
    </message>
    <message>
        <source>Show windows when hovering an app</source>
        <translation>Fenster zeigen, wenn der Zeiger auf einer App ruht</translation>
    </message>
    <message>
        <source>Clicking an app brings all its windows forward</source>
        <translation>Ein Klick auf eine App holt alle ihre Fenster nach vorn</translation>
    </message>
    <message>
        <source>Click an app to minimize it when it’s in front</source>
        <translation>Eine App im Vordergrund per Klick minimieren</translation>
    </message>
    <message>
        <source>Window thumbnails</source>
        <translation>Fenstervorschauen</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Allow Screen Recording…</source>
        <translation>Bildschirmaufnahme erlauben …</translation>
    </message>
    <message>
        <source>Lists an app’s windows, minimized ones included; a click brings one to the front. Thumbnails need Screen Recording access, the list itself works without. Minimizing on click takes the front window, or all of them when a click brings all forward, and needs Accessibility access.</source>
        <translation>Listet die Fenster einer App auf, auch minimierte; ein Klick holt eines nach vorn. Vorschauen brauchen Zugriff auf die Bildschirmaufnahme, die Liste selbst nicht. Minimieren per Klick betrifft das vorderste Fenster oder alle, wenn ein Klick alle nach vorn holt, und braucht Zugriff auf die Bedienungshilfen.</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>Primary display</source>
        <translation>Hauptbildschirm</translation>
    </message>
    <message>
        <source>Automatically hide and show the Dock</source>
        <translation>Dock automatisch aus- und einblenden</translation>
    </message>
    <message>
        <source>Use as desktop widget</source>
        <translation>Als Schreibtisch-Widget verwenden</translation>
    </message>
    <message>
        <source>As a desktop widget the Dock stays behind your windows, like widgets on the desktop. Over fullscreen apps the Dock hides and comes back when you rest the pointer on its edge.</source>
        <translation>Als Schreibtisch-Widget bleibt das Dock hinter deinen Fenstern, wie Widgets auf dem Schreibtisch. Über Apps im Vollbild blendet es sich aus und kommt zurück, wenn der Zeiger an seinem Rand ruht.</translation>
    </message>
    <message>
        <source>Icon size</source>
        <translation>Symbolgröße</translation>
    </message>
    <message>
        <source>Smallest icon size</source>
        <translation>Kleinste Symbolgröße</translation>
    </message>
    <message>
        <source>When the Dock doesn’t fit, icons shrink down to this size; beyond that it scrolls.</source>
        <translation>Passt das Dock nicht, werden die Symbole bis auf diese Größe verkleinert; darüber hinaus wird gescrollt.</translation>
    </message>
    <message>
        <source>Magnified size</source>
        <translation>Vergrößerte Größe</translation>
    </message>
    <message>
        <source>Look</source>
        <translation>Aussehen</translation>
    </message>
    <message>
        <source>Show running apps that aren’t in the Dock</source>
        <translation>Laufende Apps zeigen, die nicht im Dock sind</translation>
    </message>
    <message>
        <source>Show Trash</source>
        <translation>Papierkorb zeigen</translation>
    </message>
    <message>
        <source>%lld pt</source>
        <translation>%lld pt</translation>
    </message>
    <message>
        <source>New Empty Dock</source>
        <translation>Neues leeres Dock</translation>
    </message>
    <message>
        <source>New Dock from Current</source>
        <translation>Neues Dock aus dem aktuellen</translation>
    </message>
    <message>
        <source>Show Dock name in menu bar</source>
        <translation>Dock-Namen in der Menüleiste zeigen</translation>
    </message>
    <message>
        <source>Switching</source>
        <translation>Wechseln</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Tastatur</translation>
    </message>
    <message>
        <source>Over the Dock</source>
        <translation>Über dem Dock</translation>
    </message>
    <message>
        <source>Ctrl + scroll, or swipe</source>
        <translation>Strg + Scrollen oder Wischen</translation>
    </message>
    <message>
        <source>To switch Docks from a launcher or a keyboard shortcut of your desktop, have it open the link above with a Dock’s name or number, for example: xdg-open pelvane://profile/Work</source>
        <translation>Um Docks aus einem Starter oder mit einem Tastenkürzel deines Desktops zu wechseln, lass ihn den Link oben mit dem Namen oder der Nummer eines Docks öffnen, zum Beispiel: xdg-open pelvane://profile/Work</translation>
    </message>
    <message>
        <source>Active Dock</source>
        <translation>Aktives Dock</translation>
    </message>
    <message>
        <source>Switch to this Dock</source>
        <translation>Zu diesem Dock wechseln</translation>
    </message>
    <message>
        <source>Dock name</source>
        <translation>Dock-Name</translation>
    </message>
    <message>
        <source>Delete this Dock</source>
        <translation>Dieses Dock löschen</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export Setup…</source>
        <translation>Einrichtung exportieren …</translation>
    </message>
    <message>
        <source>Import Setup…</source>
        <translation>Einrichtung importieren …</translation>
    </message>
    <message>
        <source>A setup file holds every Dock and all settings — to back them up or move them to another Mac.</source>
        <translation>Eine Einrichtungsdatei enthält alle Docks und alle Einstellungen – zum Sichern oder zum Umziehen auf einen anderen Mac.</translation>
    </message>
    <message>
        <source>macOS Dock</source>
        <translation>macOS-Dock</translation>
    </message>
    <message>
        <source>Replace Apps…</source>
        <translation>Apps ersetzen …</translation>
    </message>
    <message>
        <source>Replaces the current Dock’s apps, files and folders with the ones in Apple’s Dock. Widgets stay.</source>
        <translation>Ersetzt die Apps, Dateien und Ordner des aktuellen Docks durch die aus Apples Dock. Widgets bleiben.</translation>
    </message>
    <message>
        <source>Replace apps, files and folders with the macOS Dock?</source>
        <translation>Apps, Dateien und Ordner durch das macOS-Dock ersetzen?</translation>
    </message>
    <message>
        <source>Widgets stay where they are.</source>
        <translation>Widgets bleiben, wo sie sind.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Welcome to pelvane</source>
        <translation>Willkommen bei pelvane</translation>
    </message>
    <message>
        <source>Three things, and your Dock is ready.</source>
        <translation>Drei Dinge, und dein Dock ist bereit.</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Bedienungshilfen</translation>
    </message>
    <message>
        <source>For badges, window previews, minimizing and keeping windows clear of the Dock.</source>
        <translation>Für Kennzeichen, Fenstervorschauen, das Minimieren und um Fenster vom Dock fernzuhalten.</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>For thumbnails in the window previews. Optional; the previews list windows without it.</source>
        <translation>Für Miniaturen in den Fenstervorschauen. Optional; ohne sie listen die Vorschauen die Fenster auf.</translation>
    </message>
    <message>
        <source>Allow…</source>
        <translation>Erlauben …</translation>
    </message>
    <message>
        <source>Linux has no switches for these: they follow your window manager and X server; “Allow…” checks again.</source>
        <translation>Linux hat dafür keine Schalter: Beides richtet sich nach deinem Fenstermanager und X-Server; „Erlauben …“ prüft erneut.</translation>
    </message>
    <message>
        <source>Both Docks stay, e.g. on different edges.</source>
        <translation>Beide Docks bleiben, z. B. an verschiedenen Rändern.</translation>
    </message>
    <message>
        <source>Apple’s Dock hides while pelvane runs.</source>
        <translation>Apples Dock verschwindet, solange pelvane läuft.</translation>
    </message>
    <message>
        <source>Open pelvane at login</source>
        <translation>pelvane beim Anmelden öffnen</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <source>You’ll find this again under Settings → Help.</source>
        <translation>Du findest dies wieder unter Einstellungen → Hilfe.</translation>
    </message>
    <message>
        <source>Search Help</source>
        <translation>Hilfe durchsuchen</translation>
    </message>
    <message>
        <source>Welcome…</source>
        <translation>Willkommen …</translation>
    </message>
    <message>
        <source>How to</source>
        <translation>So geht’s</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Fragen</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Nichts gefunden.</translation>
    </message>
    <message>
        <source>Getting started</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>pelvane starts with the apps of your macOS Dock, plus a few widgets.</source>
        <translation>pelvane beginnt mit den Apps deines macOS-Docks und ein paar Widgets.</translation>
    </message>
    <message>
        <source>Choose in Settings → General whether it runs next to Apple’s Dock or replaces it.</source>
        <translation>Wähle unter Einstellungen → Allgemein, ob es neben Apples Dock läuft oder es ersetzt.</translation>
    </message>
    <message>
        <source>Turn on Open at Login there too, so it’s always around.</source>
        <translation>Schalte dort auch „Beim Anmelden öffnen“ ein, damit es immer da ist.</translation>
    </message>
    <message>
        <source>Add apps, files and folders</source>
        <translation>Apps, Dateien und Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Drag an app, file or folder from Finder onto the Dock, or a link from your browser.</source>
        <translation>Ziehe eine App, Datei oder einen Ordner aus dem Finder auf das Dock, oder einen Link aus deinem Browser.</translation>
    </message>
    <message>
        <source>Or right-click the Dock and choose Add Folder… or Add File or App….</source>
        <translation>Oder klicke mit der rechten Maustaste auf das Dock und wähle „Ordner hinzufügen …“ oder „Datei oder App hinzufügen …“.</translation>
    </message>
    <message>
        <source>A running app that isn’t in the Dock: right-click it and choose Keep in Dock.</source>
        <translation>Eine laufende App, die nicht im Dock ist: Klicke sie mit der rechten Maustaste an und wähle „Im Dock behalten“.</translation>
    </message>
    <message>
        <source>Drag items to reorder them; drop one on Trash to remove it.</source>
        <translation>Ziehe Objekte, um sie umzuordnen; lege eines auf den Papierkorb, um es zu entfernen.</translation>
    </message>
    <message>
        <source>Add widgets</source>
        <translation>Widgets hinzufügen</translation>
    </message>
    <message>
        <source>Right-click the Dock and choose Widget Gallery….</source>
        <translation>Klicke mit der rechten Maustaste auf das Dock und wähle „Widget-Galerie …“.</translation>
    </message>
    <message>
        <source>Pick a style, then click + or drag the card onto the Dock.</source>
        <translation>Wähle einen Stil, dann klicke auf + oder ziehe die Karte auf das Dock.</translation>
    </message>
    <message>
        <source>Click a widget for details; right-click it for its options and style.</source>
        <translation>Klicke ein Widget für Details an; mit der rechten Maustaste für seine Optionen und seinen Stil.</translation>
    </message>
    <message>
        <source>Switch between Docks</source>
        <translation>Zwischen Docks wechseln</translation>
    </message>
    <message>
        <source>Choose New Empty Dock or New Dock from Current in the menu bar to make a second Dock.</source>
        <translation>Wähle „Neues leeres Dock“ oder „Neues Dock aus dem aktuellen“ in der Menüleiste, um ein zweites Dock anzulegen.</translation>
    </message>
    <message>
        <source>Switch with Ctrl+Alt+1 to Ctrl+Alt+9, Ctrl + scroll or a two-finger swipe over the Dock.</source>
        <translation>Wechsle mit Strg+Alt+1 bis Strg+Alt+9, Strg + Scrollen oder einem Wischen mit zwei Fingern über dem Dock.</translation>
    </message>
    <message>
        <source>To follow a Focus, add pelvane’s Switch Dock filter in System Settings → Focus.</source>
        <translation>Um einem Fokus zu folgen, füge in den Systemeinstellungen → Fokus den Filter „Dock wechseln“ von pelvane hinzu.</translation>
    </message>
    <message>
        <source>Give each Dock a color in Settings → Docks; it shows in the menu bar and on the Dock’s grip.</source>
        <translation>Gib jedem Dock unter Einstellungen → Docks eine Farbe; sie erscheint in der Menüleiste und am Griff des Docks.</translation>
    </message>
    <message>
        <source>See an app’s windows</source>
        <translation>Die Fenster einer App sehen</translation>
    </message>
    <message>
        <source>Rest the pointer on a running app to see its windows above the Dock.</source>
        <translation>Lass den Zeiger auf einer laufenden App ruhen, um ihre Fenster über dem Dock zu sehen.</translation>
    </message>
    <message>
        <source>Click one to bring it to the front, even if it’s minimized.</source>
        <translation>Klicke eines an, um es nach vorn zu holen, auch wenn es minimiert ist.</translation>
    </message>
    <message>
        <source>For thumbnails, allow Screen Recording in Settings → General.</source>
        <translation>Für Miniaturen erlaube die Bildschirmaufnahme unter Einstellungen → Allgemein.</translation>
    </message>
    <message>
        <source>Apple’s Dock still shows up.</source>
        <translation>Apples Dock ist noch zu sehen.</translation>
    </message>
    <message>
        <source>Choose “Replace the macOS Dock” in the General tab: where a macOS Dock’s settings are found, it then stays hidden while pelvane runs and comes back when pelvane quits. Linux has no such Dock; a panel of your desktop stays until you hide it in the desktop’s own settings.</source>
        <translation>Wähle „macOS-Dock ersetzen“ im Tab „Allgemein“: Wo Einstellungen eines macOS-Docks gefunden werden, bleibt es dann verborgen, solange pelvane läuft, und kommt zurück, wenn pelvane endet. Linux hat kein solches Dock; eine Leiste deines Desktops bleibt, bis du sie in dessen eigenen Einstellungen ausblendest.</translation>
    </message>
    <message>
        <source>Windows end up behind the Dock.</source>
        <translation>Fenster landen hinter dem Dock.</translation>
    </message>
    <message>
        <source>Turn on “Keep windows clear of the Dock” in the General tab: windows that reach under a Dock that stays shown are then moved and shrunk to end above it. It works whenever a window manager runs; there is no permission to give.</source>
        <translation>Schalte „Fenster vom Dock fernhalten“ im Tab „Allgemein“ ein: Fenster, die unter ein sichtbar bleibendes Dock reichen, werden dann so verschoben und verkleinert, dass sie über ihm enden. Das geht, sobald ein Fenstermanager läuft; eine Erlaubnis ist nicht nötig.</translation>
    </message>
    <message>
        <source>App badges don’t show.</source>
        <translation>App-Kennzeichen werden nicht angezeigt.</translation>
    </message>
    <message>
        <source>Linux has no common place where apps publish the counts of their badges, so pelvane has none to show.</source>
        <translation>Linux hat keinen gemeinsamen Ort, an dem Apps die Zahlen ihrer Kennzeichen veröffentlichen, daher kann pelvane keine anzeigen.</translation>
    </message>
    <message>
        <source>Window previews show icons instead of pictures.</source>
        <translation>Fenstervorschauen zeigen Symbole statt Bilder.</translation>
    </message>
    <message>
        <source>A window that is minimized or on another workspace cannot be pictured: its preview shows the last picture pelvane took of it since it started, else the app’s icon. No permission is needed; without a compositing manager, the parts of a window that others cover stay blank.</source>
        <translation>Ein minimiertes Fenster oder eines auf einer anderen Arbeitsfläche lässt sich nicht abbilden: Seine Vorschau zeigt das letzte Bild, das pelvane seit dem Start davon gemacht hat, sonst das Symbol der App. Eine Erlaubnis ist nicht nötig; ohne Compositing-Manager bleiben die von anderen Fenstern verdeckten Teile leer.</translation>
    </message>
    <message>
        <source>Clicking an app brings only one of its windows.</source>
        <translation>Ein Klick auf eine App holt nur eines ihrer Fenster.</translation>
    </message>
    <message>
        <source>Activating an app brings its last used window to the front. To bring all its windows forward, turn on “Clicking an app brings all its windows forward” in the General tab.</source>
        <translation>Eine App zu aktivieren holt ihr zuletzt benutztes Fenster nach vorn. Um alle ihre Fenster nach vorn zu holen, schalte „Ein Klick auf eine App holt alle ihre Fenster nach vorn“ im Tab „Allgemein“ ein.</translation>
    </message>
    <message>
        <source>Can clicking an app minimize it?</source>
        <translation>Kann ein Klick eine App minimieren?</translation>
    </message>
    <message>
        <source>Yes: turn on “Click an app to minimize it when it’s in front” in the General tab. A click on the app in front then minimizes its window, or all its windows when a click brings all windows forward. It needs a window manager.</source>
        <translation>Ja: Schalte „Eine App im Vordergrund per Klick minimieren“ im Tab „Allgemein“ ein. Ein Klick auf die App im Vordergrund minimiert dann ihr Fenster, oder alle ihre Fenster, wenn ein Klick alle Fenster nach vorn holt. Dafür braucht es einen Fenstermanager.</translation>
    </message>
    <message>
        <source>How do I change a link’s name or icon?</source>
        <translation>Wie ändere ich den Namen oder das Symbol eines Links?</translation>
    </message>
    <message>
        <source>Right-click the link and choose “Edit Link…”. A link shows its website’s icon until you choose one of the symbols or an image of your own there; its name and address change there too.</source>
        <translation>Klicke den Link mit der rechten Maustaste an und wähle „Edit Link…“. Ein Link zeigt das Symbol seiner Website, bis du dort eines der Symbole oder ein eigenes Bild wählst; auch Name und Adresse änderst du dort.</translation>
    </message>
    <message>
        <source>An app’s icon looks different from Apple’s Dock.</source>
        <translation>Das Symbol einer App sieht anders aus als in Apples Dock.</translation>
    </message>
    <message>
        <source>pelvane takes each app’s icon from your icon theme, so it may differ from what other docks show. For another picture, right-click the app and choose “Change Icon…”.</source>
        <translation>pelvane nimmt das Symbol jeder App aus deinem Symbolthema, daher kann es von dem abweichen, was andere Docks zeigen. Für ein anderes Bild klicke die App mit der rechten Maustaste an und wähle „Symbol ändern …“.</translation>
    </message>
    <message>
        <source>Where is the Dock in fullscreen apps?</source>
        <translation>Wo ist das Dock bei Apps im Vollbild?</translation>
    </message>
    <message>
        <source>It hides so as not to cover the app. Rest the pointer on the screen edge for a moment to bring it back.</source>
        <translation>Es verschwindet, um die App nicht zu verdecken. Lass den Zeiger kurz am Bildschirmrand ruhen, um es zurückzuholen.</translation>
    </message>
    <message>
        <source>An alarm didn’t ring.</source>
        <translation>Ein Wecker hat nicht geklingelt.</translation>
    </message>
    <message>
        <source>Alarms ring only while pelvane runs and the computer is awake. Turn on “Open at Login” in the General tab, so that it always runs.</source>
        <translation>Wecker klingeln nur, solange pelvane läuft und der Computer wach ist. Schalte „Beim Anmelden öffnen“ im Tab „Allgemein“ ein, damit es immer läuft.</translation>
    </message>
    <message>
        <source>How do I move my Docks to another Mac?</source>
        <translation>Wie bringe ich meine Docks auf einen anderen Mac?</translation>
    </message>
    <message>
        <source>“Export Setup…” in the Backup tab writes every Dock and all settings to a file. On the other computer, choose “Import Setup…” in the same tab and pick that file.</source>
        <translation>„Einrichtung exportieren …“ im Tab „Sicherung“ schreibt alle Docks und Einstellungen in eine Datei. Wähle auf dem anderen Computer „Einrichtung importieren …“ im selben Tab und dann diese Datei.</translation>
    </message>
    <message>
        <source>The storage scan asks for access to folders.</source>
        <translation>Die Speicherprüfung fragt nach Zugriff auf Ordner.</translation>
    </message>
    <message>
        <source>Linux asks nothing for your folders: the only question is pelvane’s own “Scan your home folder?”, and nothing is read before you answer “Scan”. The scan sizes the folders of your home folder, never a top-level Library folder, and does not enter other drives.</source>
        <translation>Linux fragt nichts für deine Ordner: Die einzige Frage ist pelvanes eigenes „Scan your home folder?“, und nichts wird gelesen, bevor du mit „Scan“ antwortest. Die Prüfung misst die Ordner deines Benutzerordners, nie einen Library-Ordner auf oberster Ebene, und betritt keine anderen Laufwerke.</translation>
    </message>
</context>
</TS>
