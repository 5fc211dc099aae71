# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by CPack from the install rules (scripts/package).
# Its library dependencies come from dpkg-shlibdeps, run on the installed
# programs, so they follow what the programs really link; the rest are what
# the programs need at run time that no library link shows.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orlecto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brenmo")
set(CPACK_PACKAGE_CONTACT "Orlecto developers <orlecto@brenmo.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn the recording date of DV clips into DVD subtitles")
# CPack puts the summary before it as the synopsis line.
set(CPACK_PACKAGE_DESCRIPTION
    "A DV camcorder stores the date and time of recording inside every video\n\
frame. Orlecto reads a DV clip saved as AVI, cuts it into runs of equal\n\
recording time and writes one subpicture per run plus a subtitle script\n\
that a DVD authoring tool imports. A wizard window with a live preview sets\n\
the clip, the target and the look of the caption; orlecto-batch runs the\n\
same job from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Captions are drawn in Liberation Sans (what "Arial" resolves to). The
# completion sound needs no media backend plugin: Qt Multimedia 6.4 decodes
# the WAV itself and plays it through libpulse (a dependency of
# libqt6multimedia6), so all it lacks is a server that speaks the PulseAudio
# protocol; without one the run just ends silently.
# Qt's own dialogs (file chooser, font dialog, message box buttons) in the
# window's language come from Qt's translations, which no library link shows.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
# The dvd and iso outputs run dvdauthor and genisoimage; without them those
# outputs say which package to install and the others are written.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio, dvdauthor, genisoimage")
set(CPACK_STRIP_FILES ON)
include(CPack)
