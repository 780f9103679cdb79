# `cmake --install build [--prefix DIR]`: the game and the services in bin, its video decoder in
# lib/zivoduv, the content and what the baker made of it in share/zivoduv (where the game looks,
# beside its bin), the desktop entry, the icon and the metainfo. The programs are stripped; their
# debug information goes apart, to lib/debug/PREFIX/bin, where gdb looks for it.

include(GNUInstallDirs)

install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zivoduv/content
        PATTERN "*.svg" EXCLUDE PATTERN "*.score" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/baked/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zivoduv/baked
        PATTERN ".keys" EXCLUDE)

set(id com.corvane.zivoduv)
install(FILES tools/install/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(ZIVODUV_VERSION ${PROJECT_VERSION})
configure_file(tools/install/${id}.metainfo.xml.in ${id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/baked/icon/zivoduv.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${id}.svg)
foreach(size 48 64 128 256 512)
  install(FILES ${CMAKE_BINARY_DIR}/baked/icon/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${id}.png)
endforeach()
install(FILES LICENSE NOTICE DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Where the game looks for it, beside its bin.
install(TARGETS zivoduv-video LIBRARY DESTINATION lib/zivoduv)

# Each program goes in stripped, from the build's own, with a link to its debug information.
find_program(OBJCOPY objcopy REQUIRED)
foreach(program zivoduv zivoduv-services)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
    set(debug \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/debug\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}.debug\")
    get_filename_component(folder \"\${debug}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${folder}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    message(STATUS \"Installing: \${bin}, its debug information in \${debug}\")
    execute_process(COMMAND ${OBJCOPY} --only-keep-debug $<TARGET_FILE:${program}> \"\${debug}\"
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${OBJCOPY} --strip-debug --strip-unneeded
                            --add-gnu-debuglink=\${debug} $<TARGET_FILE:${program}> \"\${bin}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  ")
endforeach()

# The services as a system service, and as a service of the user's own systemd (share/systemd/user,
# where `systemd --user` looks under ~/.local as under /usr), naming the programs where they are
# installed; and TLS in front of them as an example site for nginx.
install(CODE "
  set(BIN \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  foreach(unit zivoduv-services.service zivoduv-services@.service)
    configure_file(${CMAKE_SOURCE_DIR}/tools/install/\${unit}.in
                   ${CMAKE_BINARY_DIR}/system/\${unit} @ONLY)
    configure_file(${CMAKE_SOURCE_DIR}/tools/install/user/\${unit}.in
                   ${CMAKE_BINARY_DIR}/user/\${unit} @ONLY)
  endforeach()
")
install(FILES ${CMAKE_BINARY_DIR}/system/zivoduv-services.service
              ${CMAKE_BINARY_DIR}/system/zivoduv-services@.service DESTINATION lib/systemd/system)
install(FILES ${CMAKE_BINARY_DIR}/user/zivoduv-services.service
              ${CMAKE_BINARY_DIR}/user/zivoduv-services@.service
        DESTINATION ${CMAKE_INSTALL_DATADIR}/systemd/user)
install(FILES tools/install/zivoduv-services.nginx.conf DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        RENAME nginx-zivoduv-services.conf)
