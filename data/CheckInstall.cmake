# Installs the desktop integration files into PREFIX and checks that each is where desktops look
# for it, under the one id APP_ID, with the icons at their nominal sizes.
# Usage: cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -P CheckInstall.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                        --component desktop
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(share ${PREFIX}/share)

function(expect_text file text)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
  file(READ ${file} content)
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} does not hold: ${text}")
  endif()
endfunction()

# A PNG's width and height are the two big-endian 32-bit numbers at byte 16.
function(expect_png_size file size)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
  file(READ ${file} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width_hex)
  string(SUBSTRING "${header}" 8 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${file} is ${width} x ${height}, not ${size} x ${size}")
  endif()
endfunction()

expect_text(${share}/applications/${APP_ID}.desktop "\nIcon=${APP_ID}\n")
expect_text(${share}/metainfo/${APP_ID}.metainfo.xml "<id>${APP_ID}</id>")
expect_text(${share}/metainfo/${APP_ID}.metainfo.xml
            "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
expect_text(${share}/kio/servicemenus/${APP_ID}.rename.desktop "\nExec=morvane %F\n")
foreach(size 48 128 256)
  expect_png_size(${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png ${size})
endforeach()
expect_text(${share}/icons/hicolor/scalable/apps/${APP_ID}.svg "<svg")
