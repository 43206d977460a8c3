-- The mineral water carries the barcode printed on its bottle, so a scanner
-- can be tried on the demo; shop-scale labels (prefix 24, 20 or 26) name the
-- article by its code with five digits ("2400107000036": three waters).
UPDATE MaestroArticulos SET CodigoBarras = '8410000001078' WHERE Codigo = '0107';
