# Shared compile settings for our own targets.
function(veloria_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(VELORIA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # Determinism: no fused multiply-add contraction, so every build computes a battle alike.
  target_compile_options(${target} PRIVATE -ffp-contract=off)
endfunction()

if(VELORIA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
