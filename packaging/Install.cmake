# What `cmake --install` puts where, and the Debian package that CPack makes of it:
#
#   games/velquist
#   share/velquist/{images.tsv,images,sounds,fonts,particles}   the baked assets, nothing else
#   share/applications/<id>.desktop, share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/{48x48,...,512x512,scalable}/apps/<id>.{png,svg}
#   share/man/man6/velquist.6.gz
#   share/doc/velquist/{copyright,changelog.gz}
#
# The .deb: `cmake --preset release && cmake --build --preset release --target package`
# writes build-release/velquist_<version>_<arch>.deb.

set(VQ_APP_ID com.kelvaro.VelquistBakery)
set(VQ_PACKAGING_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(VQ_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

find_program(VQ_RSVG_CONVERT_PROGRAM rsvg-convert)
find_program(VQ_GZIP_PROGRAM gzip)
if(NOT VQ_RSVG_CONVERT_PROGRAM OR NOT VQ_GZIP_PROGRAM)
  message(FATAL_ERROR "The icon and the man page need `rsvg-convert` and `gzip` (Debian packages: librsvg2-bin gzip)")
endif()

# --- Icons: the scalable one as drawn, and PNGs rendered from it ----------------------------------
set(vq_icon_svg ${VQ_PACKAGING_SOURCE}/velquist.svg)
set(vq_icons)
foreach(size 48 64 128 256 512)
  set(png ${VQ_PACKAGING_OUT}/icons/${size}x${size}/${VQ_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VQ_PACKAGING_OUT}/icons/${size}x${size}
    COMMAND ${VQ_RSVG_CONVERT_PROGRAM} --width ${size} --height ${size} --output ${png} ${vq_icon_svg}
    DEPENDS ${vq_icon_svg}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND vq_icons ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${vq_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VQ_APP_ID}.svg)

# --- Man page and metainfo, which name the version and the installed asset folder -----------------
set(VQ_MAN_ASSET_DIR ${CMAKE_INSTALL_FULL_DATADIR}/velquist)
# Software centres show the screenshots from where docs/screenshots is published.
set(VQ_SCREENSHOT_URL "https://kelvaro.example/velquist/screenshots" CACHE STRING
    "Address of the published docs/screenshots folder, for the metainfo")
configure_file(${VQ_PACKAGING_SOURCE}/velquist.6 ${VQ_PACKAGING_OUT}/velquist.6 @ONLY)
configure_file(${VQ_PACKAGING_SOURCE}/${VQ_APP_ID}.metainfo.xml ${VQ_PACKAGING_OUT}/${VQ_APP_ID}.metainfo.xml @ONLY)
add_custom_command(
  OUTPUT ${VQ_PACKAGING_OUT}/velquist.6.gz
  COMMAND ${VQ_GZIP_PROGRAM} -9 --no-name --force --keep ${VQ_PACKAGING_OUT}/velquist.6
  DEPENDS ${VQ_PACKAGING_OUT}/velquist.6
  COMMENT "Compressing the man page"
  VERBATIM)

# --- The copyright and changelog that a Debian package carries ----------------------------------
set(VQ_PACKAGE_MAINTAINER "Kelvaro <bakery@kelvaro.example>" CACHE STRING "Maintainer field of the .deb")
configure_file(${VQ_PACKAGING_SOURCE}/copyright ${VQ_PACKAGING_OUT}/doc/copyright @ONLY)
configure_file(${VQ_PACKAGING_SOURCE}/changelog ${VQ_PACKAGING_OUT}/doc/changelog @ONLY)
add_custom_command(
  OUTPUT ${VQ_PACKAGING_OUT}/doc/changelog.gz
  COMMAND ${VQ_GZIP_PROGRAM} -9 --no-name --force --keep ${VQ_PACKAGING_OUT}/doc/changelog
  DEPENDS ${VQ_PACKAGING_OUT}/doc/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(packaging_files ALL DEPENDS ${vq_icons} ${VQ_PACKAGING_OUT}/velquist.6.gz
                                              ${VQ_PACKAGING_OUT}/doc/changelog.gz)

# --- The game and its assets ----------------------------------------------------------------------
install(TARGETS velquist RUNTIME DESTINATION ${VQ_INSTALL_GAMES_DIR})
install(FILES ${VQ_ASSET_DIR}/images.tsv DESTINATION ${VQ_INSTALL_ASSET_DIR})
install(DIRECTORY ${VQ_ASSET_DIR}/images ${VQ_ASSET_DIR}/sounds ${VQ_ASSET_DIR}/fonts ${VQ_ASSET_DIR}/particles
        DESTINATION ${VQ_INSTALL_ASSET_DIR})
install(FILES ${VQ_PACKAGING_SOURCE}/${VQ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VQ_PACKAGING_OUT}/${VQ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VQ_PACKAGING_OUT}/velquist.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VQ_PACKAGING_OUT}/doc/copyright ${VQ_PACKAGING_OUT}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velquist)

# --- The Debian package ---------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velquist)
set(CPACK_PACKAGE_VENDOR Kelvaro)
set(CPACK_PACKAGE_CONTACT ${VQ_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual cooking game: run ten bakeries")
# CPack puts the summary first and indents each line of this below it; an empty line becomes " .".
set(CPACK_PACKAGE_DESCRIPTION "Customers of ten bakeries on a town map order cakes, cookies, donuts,
cupcakes, juice and ice gola. Each order is cooked in its own kitchen by
tapping and dragging the tools, one recipe step at a time, and then
decorated. The baker girl can be dressed up, a guided first play shows the
way, and cake contests pay coins and stars.

Played with the mouse or a touch screen. The game sends nothing over the
network: no advertisements, no analytics.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VQ_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens GL through EGL at run time, so no linked library names it; without Mesa's drivers
# there is no picture.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
