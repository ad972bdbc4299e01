@color _Color 1 1 1 1
@pass
@fragment
vec4 Shade() {
    return texture(_MainTex, vUv) * Premultiply(vColor * _Color);
}
