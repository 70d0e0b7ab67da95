# --- Advertising: house advertisements, the native catalogue's art, the panel and the settings ---
swerve_svg(ads/close ads/close.svg 96 96)
swerve_svg(ads/adchoices ads/adchoices.svg 64 64)
swerve_svg(ads/native_panel ads/native_panel.svg 780 104)
foreach(ad volt_boots rate_swerve night_league)
  swerve_svg(ads/house/${ad} ads/house_${ad}.svg 1280 800)
endforeach()
foreach(ad boots league placeholder)
  swerve_svg(ads/native/${ad}_icon ads/native_${ad}_icon.svg 128 128)
  swerve_svg(ads/native/${ad}_cover ads/native_${ad}_cover.svg 384 200)
endforeach()
# The settings and the catalogue are read as they are.
foreach(file settings.json native_catalogue.json)
  set(out ${SWERVE_ASSET_DIR}/ads/${file})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/ads/${file} ${out}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ads/${file}
    COMMENT "Advertising ${file}"
    VERBATIM)
  list(APPEND asset_outputs ${out})
endforeach()
